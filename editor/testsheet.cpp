/*
 * Prints a test on a paged device: a title, lines for the student to fill in, the questions with
 * lettered answers and, from a new page on, the key of right answers. paint builds Paragraphs with
 * Sheet::paragraph, gathers those that belong together into an Item and hands it to Sheet::put,
 * which breaks pages and draws at once. Sheet's m_y, the height used on the current page, carries
 * over from item to item, so items must be put in reading order.
 */
#include "testsheet.h"

#include <QCoreApplication>
#include <QFont>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <memory>
#include <vector>

namespace Editor::TestSheet {

namespace {

class Texts {
    Q_DECLARE_TR_FUNCTIONS(TestSheet)
};

// One paragraph laid out at the page's width.
struct Paragraph {
    // Held by pointer because a QTextLayout can be neither copied nor moved, while the vector in
    // Item must move its paragraphs.
    std::unique_ptr<QTextLayout> layout;
    qreal indent = 0;
    qreal spaceBefore = 0;
    qreal height() const {
        qreal h = spaceBefore;
        for (int i = 0; i < layout->lineCount(); ++i)
            h += layout->lineAt(i).height();
        return h;
    }
};

// The paragraphs that stay on one page when they can: a question with its answers.
using Item = std::vector<Paragraph>;

class Sheet {
public:
    // The painter is active from here until the Sheet is destroyed. The page size is read once, in
    // device units, so the device's page layout must be set before and stay the same throughout.
    Sheet(QPagedPaintDevice& device) : m_device(device), m_painter(&device) {
        m_width = device.width();
        m_height = device.height();
        m_text.setPointSizeF(11);
        m_bold = m_text;
        m_bold.setBold(true);
        m_title = m_bold;
        m_title.setPointSizeF(14);
        m_gap = QFontMetricsF(m_text, &device).height() * 0.6;
    }

    Paragraph paragraph(const QString& text, const QFont& font, qreal indent, qreal spaceBefore) {
        Paragraph p;
        QString shown = text;
        // Line breaks a text holds break its lines on paper too.
        shown.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
        // CR LF went first, as a pair; otherwise it would turn into two breaks and leave an empty
        // line.
        shown.replace(u'\n', QChar::LineSeparator).replace(u'\r', QChar::LineSeparator);
        p.layout = std::make_unique<QTextLayout>(shown, font, &m_device);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        p.layout->setTextOption(option);
        p.layout->beginLayout();
        qreal y = 0;
        for (QTextLine line = p.layout->createLine(); line.isValid();
             line = p.layout->createLine()) {
            line.setLineWidth(m_width - indent);
            line.setPosition(QPointF(0, y));
            y += line.height();
        }
        p.layout->endLayout();
        p.indent = indent;
        p.spaceBefore = spaceBefore;
        return p;
    }

    const QFont& text() const { return m_text; }
    const QFont& bold() const { return m_bold; }
    const QFont& title() const { return m_title; }
    qreal gap() const { return m_gap; }
    qreal indent() const { return m_gap * 3; }

    // Starts the item on a new page when it does not fit what is left of this one but
    // fits a page of its own; one longer than a page goes on line by line.
    void put(const Item& item) {
        qreal height = 0;
        for (const Paragraph& p : item)
            height += p.height();
        // At the top of a page a new one gains nothing, and the first space is dropped there,
        // hence the subtraction. With a page of 1000 and m_y at 700, an item of 400 moves to a new
        // page, while one of 1500 starts here. The item must not be empty, as front is read.
        if (m_y > 0 && m_y + height > m_height && height - item.front().spaceBefore <= m_height)
            newPage();
        for (const Paragraph& p : item) {
            m_y += m_y > 0 ? p.spaceBefore : 0;
            for (int i = 0; i < p.layout->lineCount(); ++i) {
                const QTextLine line = p.layout->lineAt(i);
                if (m_y > 0 && m_y + line.height() > m_height)
                    newPage();
                // draw adds the line's own position to the point given, so its y is taken off: a
                // line at y 40 drawn with m_y at 10 gets -30 and lands at 10.
                line.draw(&m_painter, QPointF(p.indent, m_y - line.y()));
                m_y += line.height();
            }
        }
    }

    void newPage() {
        m_device.newPage();
        m_y = 0;
    }

private:
    QPagedPaintDevice& m_device;
    QPainter m_painter;
    QFont m_text;
    QFont m_bold;
    QFont m_title;
    qreal m_width = 0;
    qreal m_height = 0;
    qreal m_gap = 0;
    qreal m_y = 0;
};

} // namespace

// The letters of the answers, in the language of the sheet.
QString letter(int slot) {
    // The translation sets both the letters and how many there are; a slot outside them gives an
    // empty string. In the text here slot 2 is "В".
    const QString letters = Texts::tr("АБВГДЕЖЗИК");
    return slot >= 0 && slot < letters.size() ? letters.mid(slot, 1) : QString();
}

void paint(QPagedPaintDevice& device, const QList<Question>& questions, const QString& title) {
    Sheet sheet(device);
    // Paragraph is move-only, so an Item cannot be made from a braced list, which copies its
    // elements.
    const auto single = [](Paragraph p) {
        Item item;
        item.push_back(std::move(p));
        return item;
    };
    sheet.put(single(sheet.paragraph(title, sheet.title(), 0, 0)));
    const QString blank(40, u'_');
    for (const QString& field :
         {Texts::tr("Фамилия"), Texts::tr("Имя"), Texts::tr("Группа"), Texts::tr("Дата")})
        sheet.put(single(sheet.paragraph(QStringLiteral("%1: %2").arg(field, blank), sheet.text(),
                                         0, sheet.gap())));

    for (qsizetype i = 0; i < questions.size(); ++i) {
        Item question;
        // The number is put in before the text: a "%1" typed in the question is then left as it
        // is.
        question.push_back(
            sheet.paragraph(QStringLiteral("%1. %2").arg(i + 1).arg(questions[i].text),
                            sheet.bold(), 0, sheet.gap() * 2));
        // Several right answers: a box before each answer, and a line that says so.
        const bool several = questions[i].severalRight();
        if (several)
            question.push_back(sheet.paragraph(Texts::tr("Отметьте все правильные ответы."),
                                               sheet.text(), sheet.indent(), sheet.gap() / 3));
        const QString box = several ? QStringLiteral("☐ ") : QString();
        for (int slot = 0; slot < int(questions[i].answers.size()); ++slot)
            question.push_back(sheet.paragraph(
                QStringLiteral("%1%2) %3").arg(box, letter(slot), questions[i].answer(slot)),
                sheet.text(), sheet.indent(), sheet.gap() / 3));
        sheet.put(question);
    }

    sheet.newPage();
    sheet.put(single(sheet.paragraph(Texts::tr("Ответы: %1").arg(title), sheet.title(), 0, 0)));
    for (qsizetype i = 0; i < questions.size(); ++i) {
        QStringList letters;
        for (const int slot : questions[i].rightAnswers.indexes()) {
            // An index with no answer behind it gets no letter; when no letter is found, the key
            // falls back to the unread text, or else says that no answer is marked.
            if (slot < questions[i].answers.size())
                letters << letter(slot);
        }
        if (letters.isEmpty() && questions[i].unreadRightAnswer) {
            // Ra as the original's print read it: " 2" names answer 3 too.
            bool valid = false;
            const int right = questions[i].unreadRightAnswer->toInt(&valid);
            if (valid && right >= 0 && right < questions[i].answers.size())
                letters << letter(right);
        }
        const QString answer = letters.join(QStringLiteral(", "));
        sheet.put(single(sheet.paragraph(QStringLiteral("%1 — %2").arg(i + 1).arg(
                                             answer.isEmpty() ? Texts::tr("не отмечен") : answer),
                                         sheet.text(), 0, sheet.gap() / 3)));
    }
}

} // namespace Editor::TestSheet
