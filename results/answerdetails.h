#pragma once
// The answer-details log that QVA appends beside a results log: one JSON object per
// line, with the question file's name and digest and, for each question asked, its
// index in the file, the answer slot chosen (in the file's order), whether it was
// right and the seconds spent. It never holds a question's text, an answer's text or
// the right slot. Format 1 has a line per ended test; format 2 adds a start line per
// test, paired with its end line by the test's id. Readers ignore keys they do not
// know; a line of a later format is counted apart, and any other line that is not
// such an object is counted, not taken.

#include "detailsformat.h"
#include "gradescale.h"
#include "question.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace Results {

// Twelve bytes: a log of a million attempts of thirty questions holds 360 MB of them.
struct AnsweredItem {
    qint32 question = 0; // index in the file, 0-based, in the file's section order
    float seconds = 0;
    quint16 chosen = 0;     // the answers chosen, a bit per slot
    qint8 slot = NoSlot;    // in the file's order, or NoSlot (and for several answers chosen)
    quint8 answers : 4 = 4; // how many the question had
    bool shown : 1 = false; // on screen at all (in format 1: a slot, or at least 0.05 s)
    bool right : 1 = false;
    bool several : 1 = false; // a question with several right answers: chosen holds them

    static constexpr qint8 NoSlot = -1;
    friend bool operator==(const AnsweredItem&, const AnsweredItem&) = default;
    static constexpr int MostAnswers = GreatestAnswers; // the bits of chosen can hold more
};
static_assert(sizeof(AnsweredItem) == 12);
static_assert(GreatestAnswers < 16, "answers is four bits");

// One details line as read.
struct AnswerDetails {
    int version = 1;
    DetailsLine::Event event = DetailsLine::Event::End;
    QString id;   // the test's, in its start and end lines; empty in format 1
    QDateTime at; // when the line was made, with its offset; invalid in format 1
    QString when; // the date-time text that starts the results line of the same test
    QString firstName;
    QString surname;
    QString group;
    QString machine;
    QString test;          // the question file's base name
    QString sha256;        // of the file's bytes, lowercase hex
    int fileQuestions = 0; // the questions the file held; 0 in format 1
    int timeLimit = 0;     // minutes, 0 for none
    int asked = 0;
    int right = 0;
    DetailsLine::End end = DetailsLine::End::Finished;
    int grade = 0; // 2..5; 0 when interrupted
    // The scale the grade was given by (none: the five-point rule); unknown when the
    // line names one that is no scale.
    std::optional<Grades::Scale> gradeScale;
    bool gradeScaleKnown = true;
    QList<AnsweredItem> items;

    bool interrupted() const { return end == DetailsLine::End::Interrupted; }
    bool isStart() const { return event == DetailsLine::Event::Start; }
    // When the test this start line began must have ended: its time limit and a
    // margin after its start, or two hours without a limit. A start without an end
    // line by then is a test that never ended (a killed QVA, a crash, a power cut).
    QDateTime mustHaveEndedBy() const;
};

// A details line's fields, or nothing when it is no such object.
std::optional<AnswerDetails> ParseDetailsLine(QByteArrayView line);

// A JSON object whose "v" is a format later than this build reads: a line a newer QVA
// wrote, not a damaged one.
bool IsNewerDetailsLine(QByteArrayView line);

} // namespace Results
