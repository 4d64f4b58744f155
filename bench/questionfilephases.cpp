// The question-file phases: the one-pass reading and writing, each beside its floor
// (the least any reading or saving of those bytes must do: for a load, reading them
// and decoding them with Qt's decoder; for a save, encoding the texts with Qt's
// encoder and writing the bytes safely) and beside the key-by-key path kept with the
// tests, so that the gain shows. The save is also shown beside the write alone, its
// floor before the encoder was counted in it.

#include "benchmark.h"
#include "question.h"
#include "questionfilebykeys.h"
#include "textcodec.h"

#include <QFile>
#include <QFileInfo>
#include <array>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <random>
#include <unistd.h>

namespace Bench {

namespace {

volatile qsizetype sink; // keeps the floors' results from being optimised away

const std::array words = {
    u"какой",     u"город",     u"является",  u"столицей",   u"России",
    u"сколько",   u"дней",      u"в",         u"неделе",     u"кто",
    u"написал",   u"роман",     u"Война",     u"и",          u"мир",
    u"чему",      u"равна",     u"сумма",     u"углов",      u"треугольника",
    u"где",       u"находится", u"озеро",     u"Байкал",     u"какая",
    u"река",      u"самая",     u"длинная",   u"Европе",     u"год",
    u"основания", u"Москвы",    u"формула",   u"воды",       u"скорость",
    u"света",     u"вакууме",   u"единица",   u"измерения",  u"силы",
    u"тока",      u"закон",     u"Ньютона",   u"химический", u"элемент",
    u"железо",    u"планета",   u"Солнечной", u"системы",    u"произведение",
    u"Пушкина",   u"Евгений",   u"Онегин",    u"площадь",    u"круга",
    u"радиусом",  u"метр",      u"секунда",   u"килограмм",  u"энергия",
};

QString phrase(std::mt19937& random, int minWords, int maxWords) {
    std::uniform_int_distribution<int> count(minWords, maxWords);
    std::uniform_int_distribution<std::size_t> pick(0, words.size() - 1);
    QString text;
    for (int n = count(random); n > 0; --n) {
        if (!text.isEmpty())
            text += u' ';
        text += QStringView(words[pick(random)]);
    }
    return text;
}

QList<Question> generateQuestions(int questions, int answers) {
    std::mt19937 random(questions);
    std::uniform_int_distribution<int> slot(0, answers - 1);
    QList<Question> generated;
    for (int i = 1; i <= questions; ++i) {
        Question& question = generated.emplace_back();
        // The number keeps every question text distinct: equal texts are one section.
        QString text = phrase(random, 5, 12);
        text[0] = text[0].toUpper();
        question.text = QStringLiteral("%1. %2?").arg(i).arg(text);
        for (int s = 0; s < answers; ++s)
            question.answers << phrase(random, 1, 4);
        question.rightAnswers = AnswerIndexes::of(slot(random));
    }
    return generated;
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("cannot read %1").arg(path));
    return file.readAll();
}

// The least a load must do: read the bytes, decode them once into the text the set
// holds (Qt strings are UTF-16), and find the lines.
void loadFloor(const Fixture& fixture) {
    const QByteArray bytes = readAll(fixture.path);
    TextCodec::Decoder decode(TextCodec::encodingOf(bytes));
    const QString text = decode(bytes);
    QList<QStringView> lines;
    qsizetype start = 0;
    for (qsizetype end; (end = text.indexOf(u'\n', start)) >= 0; start = end + 1)
        lines.append(QStringView(text).sliced(start, end - start));
    sink = lines.size();
}

// The loaded questions outlive the timed load, as a program's do: freeing half a
// million texts belongs to whatever replaces them later, not to opening the file.
Test loaded;
QuestionFileByKeys::Reading loadedByKeys;

void checkLoaded(const Fixture& fixture, qsizetype read) {
    if (read != fixture.questions)
        fail(QStringLiteral("read %1 of %2 questions").arg(read).arg(fixture.questions));
}

void load(const Fixture& fixture) {
    loaded = ReadQuestionFile(fixture.path).test;
    checkLoaded(fixture, loaded.size());
}

void loadByKeys(const Fixture& fixture) {
    loadedByKeys = QuestionFileByKeys::read(fixture.path);
    checkLoaded(fixture, loadedByKeys.questions.size());
}

// The least a save must do to be safe: write the bytes to a new file beside the old
// one, flush them to the disk, rename the new file over the old, and flush the folder
// so that the rename survives a crash.
void writeFloor(const Fixture& fixture) {
    const QByteArray target = QFile::encodeName(fixture.scratchPath);
    const QByteArray temporary = target + ".new";
    const QByteArray folder = QFile::encodeName(QFileInfo(fixture.scratchPath).path());
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool written =
        fd >= 0 && ::write(fd, fixture.bytes.constData(), size_t(fixture.bytes.size())) ==
                       ssize_t(fixture.bytes.size());
    written = written && ::fdatasync(fd) == 0;
    written = fd >= 0 && ::close(fd) == 0 && written;
    written = written && ::rename(temporary.constData(), target.constData()) == 0;
    const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    written = written && dir >= 0 && ::fsync(dir) == 0;
    if (dir >= 0)
        ::close(dir);
    if (!written)
        fail(QStringLiteral("cannot write %1").arg(fixture.scratchPath));
}

// The least a save must do: encode every text once with Qt's encoder (in the file's
// encoding, into one buffer), then write the file safely. The converter is Qt's, and
// no save can be faster than it without a table of its own.
void saveFloor(const Fixture& fixture) {
    TextCodec::Encoder encode(TextCodec::encodingOf(fixture.bytes));
    QByteArray encoded;
    encoded.reserve(fixture.bytes.size());
    for (const QString& text : fixture.texts)
        encode.appendTo(encoded, text);
    sink = encoded.size();
    writeFloor(fixture);
}

QStringList textsOf(const QList<Question>& questions) {
    QStringList texts;
    for (const Question& question : questions)
        texts << question.text << question.answers;
    return texts;
}

void checkSaved(const FileError& error) {
    if (error.failed())
        fail(QStringLiteral("cannot write %1: %2").arg(error.path, error.reason));
}

void save(const Fixture& fixture) {
    checkSaved(WriteQuestionFile(fixture.scratchPath, fixture.written));
}

void saveByKeys(const Fixture& fixture) {
    checkSaved(QuestionFileByKeys::write(fixture.scratchPath, fixture.written));
}

} // namespace

namespace {

Fixture makeFixture(const QString& folder, int questions, int answers) {
    Fixture fixture;
    fixture.questions = questions;
    fixture.path = QStringLiteral("%1/questions-%2-%3.qva").arg(folder).arg(questions).arg(answers);
    fixture.scratchPath =
        QStringLiteral("%1/saved-%2-%3.qva").arg(folder).arg(questions).arg(answers);
    fixture.written = generateQuestions(questions, answers);
    fixture.texts = textsOf(fixture.written);
    checkSaved(WriteQuestionFile(fixture.path, fixture.written));
    fixture.bytes = readAll(fixture.path);
    return fixture;
}

} // namespace

std::function<void(const Fixture&)> onTenAnswers(void (*run)(const Fixture&)) {
    return [run](const Fixture& fixture) { run(*fixture.tenAnswers); };
}

Fixture makeFixture(const QString& folder, int questions) {
    Fixture fixture = makeFixture(folder, questions, WindowsToolsAnswers);
    fixture.tenAnswers =
        std::make_shared<const Fixture>(makeFixture(folder, questions, GreatestAnswers));
    return fixture;
}

void removeFixture(const Fixture& fixture) {
    for (const Fixture* files : {&fixture, fixture.tenAnswers.get()}) {
        if (files == nullptr)
            continue;
        QFile::remove(files->path);
        QFile::remove(files->scratchPath);
    }
}

void printBlankLinesLoad(const QString& folder) {
    // A file that is nearly all empty lines: the reading must not pay per line what it
    // pays per question.
    constexpr int megabytes = 50;
    Fixture blank;
    blank.questions = 1;
    blank.path = folder + QStringLiteral("/blank-lines.qva");
    blank.bytes = QByteArray(megabytes << 20, '\n') + "[q]\n0=a\n";
    QFile file(blank.path);
    if (!file.open(QIODevice::WriteOnly) || file.write(blank.bytes) != blank.bytes.size())
        fail(QStringLiteral("cannot write %1").arg(blank.path));
    file.close();
    const Measurement m = measure(Phase{QStringLiteral("blank lines"), {}, load}, blank, 3);
    std::printf("  load of %d MB of empty lines: %.0f ms, peak %.1f MB (%.1fx the file)\n",
                megabytes, m.seconds * 1e3, m.peakBytes / (1 << 20),
                m.peakBytes / blank.bytes.size());
    QFile::remove(blank.path);
}

void addQuestionFilePhases(PhaseList& phases) {
    const auto freeLoaded = [] {
        loaded = {};
        loadedByKeys = {};
    };
    phases
        << Phase{QStringLiteral("load floor"), {}, loadFloor}
        << Phase{QStringLiteral("load"), QStringLiteral("load floor"), load, 3, 10, 0, freeLoaded}
        << Phase{QStringLiteral("load by keys"),
                 QStringLiteral("load floor"),
                 loadByKeys,
                 0,
                 0,
                 0,
                 freeLoaded}
        << Phase{QStringLiteral("write floor"), {}, writeFloor}
        << Phase{QStringLiteral("save floor"), {}, saveFloor}
        << Phase{.name = QStringLiteral("save"),
                 .floorName = QStringLiteral("save floor"),
                 .run = save,
                 .floorGoal = 3,
                 .earlierFloorName = QStringLiteral("write floor")}
        << Phase{QStringLiteral("save by keys"), QStringLiteral("save floor"), saveByKeys};
    // As many questions with ten answers each, a file with the format marker: their
    // load and save against floors of their own bytes, their memory against that file.
    const auto tenAnswersFile = [](const Fixture& fixture) {
        return double(fixture.tenAnswers->bytes.size());
    };
    phases << Phase{.name = QStringLiteral("ten load floor"),
                    .floorName = {},
                    .run = onTenAnswers(loadFloor),
                    .memoryBase = tenAnswersFile}
           << Phase{.name = QStringLiteral("ten load"),
                    .floorName = QStringLiteral("ten load floor"),
                    .run = onTenAnswers(load),
                    .floorGoal = 3,
                    .cleanup = freeLoaded,
                    .memoryBase = tenAnswersFile}
           << Phase{.name = QStringLiteral("ten save floor"),
                    .floorName = {},
                    .run = onTenAnswers(saveFloor),
                    .memoryBase = tenAnswersFile}
           << Phase{.name = QStringLiteral("ten save"),
                    .floorName = QStringLiteral("ten save floor"),
                    .run = onTenAnswers(save),
                    .floorGoal = 3,
                    .memoryBase = tenAnswersFile};
}

} // namespace Bench
