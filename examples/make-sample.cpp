// Writes the bundled sample test through the Editor's own store, so the file is
// exactly what a teacher saving these questions in the Editor would get.
// Usage: qva-make-sample <output.qva>

#include "filestore.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

namespace {

// One row of the table below, kept as plain C strings so that the table can be constexpr; main
// turns each row into a Question.
struct SampleQuestion {
    const char* text;
    // Every row must fill all four: a shorter list leaves null pointers, which main would still
    // append, as empty answers.
    const char* answers[4];
    // Counted from 0 into answers: the first row's 1 picks "Канберра", the second's 0 picks
    // "Нева".
    int right;
};

// Geography, for the middle grades.
constexpr SampleQuestion geography[] = {
    {"Какой город является столицей Австралии?", {"Сидней", "Канберра", "Мельбурн", "Перт"}, 1},
    {"Какая река протекает через Санкт-Петербург?", {"Нева", "Волга", "Москва", "Дон"}, 0},
    {"Какой океан самый большой по площади?",
     {"Атлантический", "Индийский", "Тихий", "Северный Ледовитый"},
     2},
    {"Какая гора самая высокая на Земле?", {"Эльбрус", "Килиманджаро", "Монблан", "Эверест"}, 3},
    {"Какое озеро самое глубокое в мире?",
     {"Байкал", "Танганьика", "Каспийское море", "Ладожское"},
     0},
    {"На каком материке находится Египет?", {"Азия", "Африка", "Европа", "Южная Америка"}, 1},
    {"Какая страна самая большая по площади?", {"Канада", "Китай", "США", "Россия"}, 3},
    {"Какой город является столицей Канады?", {"Торонто", "Монреаль", "Оттава", "Ванкувер"}, 2},
    {"Какой пролив разделяет Евразию и Северную Америку?",
     {"Гибралтарский", "Берингов", "Ла-Манш", "Босфор"},
     1},
    {"Какая пустыня самая большая в Африке?", {"Калахари", "Намиб", "Сахара", "Гоби"}, 2},
    {"Какой из этих городов стоит на Волге?", {"Новосибирск", "Омск", "Екатеринбург", "Казань"}, 3},
    {"Сколько часовых поясов в России?", {"11", "9", "7", "13"}, 0},
};

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    // argc counts the program's own name, so 2 means exactly one argument, the output path.
    if (argc != 2) {
        std::fputs("usage: qva-make-sample <output.qva>\n", stderr);
        return 2;
    }
    QList<Question> questions;
    for (const SampleQuestion& q : geography) {
        // The reference points into the list and holds only until the next emplace_back, so each
        // question is filled within its own turn.
        Question& question = questions.emplace_back();
        question.text = QString::fromUtf8(q.text);
        for (const char* answer : q.answers)
            question.answers.append(QString::fromUtf8(answer));
        // The row's single index becomes the question's whole set of right answers.
        question.rightAnswers = AnswerIndexes::of(q.right);
    }
    // decodeName turns the argument from the system's file name encoding into a QString, so a path
    // with Cyrillic letters works too.
    const Editor::FileStore::SaveOutcome outcome =
        Editor::FileStore::SaveQuestions(QFile::decodeName(argv[1]), questions);
    if (!outcome.written()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(outcome.error.path),
                     qPrintable(outcome.error.reason));
        // 1 tells a calling script that the save failed, 2 that the call itself was wrong.
        return 1;
    }
    return 0;
}
