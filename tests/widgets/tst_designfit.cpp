// The application font against the design: every design text of both windows fits
// its control at the design size in twips, with the style's own margins.

#include "appfont.h"
#include "twips.h"

#include <QApplication>
#include <QFontMetrics>
#include <QStyle>
#include <QTest>

namespace {

// Measures whether the design's texts fit their controls in the application font. The data
// function gives one row per text, with the control's kind, its size in twips and a font. The test
// function then measures the text, turns the twips into pixels and lets room() take off what the
// style draws around the text. All of it depends on AppFont::apply() having run first, and a last
// test pins the faces and the pixel size that the measurements rest on.
enum class Kind { Label, Button, Option, Frame };

// A default FontChoice is the 8 point sans serif that most controls use, so a row names a font
// only where the design departs from it.
struct FontChoice {
    AppFont::Face face = AppFont::Face::SansSerif;
    double points = 8;
    AppFont::Style style;
};

// Width and height the text itself may take inside a control of that kind.
QSize room(Kind kind, QSize control) {
    // The margins come from the running style, so the same row can pass under one style and fail
    // under another.
    QStyle* style = QApplication::style();
    switch (kind) {
    case Kind::Label:
        return control;
    case Kind::Button: {
        // Across, a button loses its margin and a frame on both sides; down, it loses the two
        // frame widths alone.
        const int margin = style->pixelMetric(QStyle::PM_ButtonMargin) +
                           2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth);
        return control - QSize(margin, 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth));
    }
    // The round indicator and the gap after it take width only; the full height stays for the
    // text.
    case Kind::Option:
        return control - QSize(style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) +
                                   style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing),
                               0);
    case Kind::Frame:
        return control - QSize(16, 0); // the title's indent on both sides
    }
    // No Kind gets here, as each has its own return; the line gives the function a result for a
    // value outside the enum.
    return control;
}

} // namespace

// The macro specialises a Qt template, so it stands at global scope, after the unnamed namespace
// has closed.
Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(FontChoice)

class DesignFitTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { AppFont::apply(); }
    void designTextFitsItsControl_data();
    void designTextFitsItsControl();
    void facesAreTheMetricCompatibleOnes();
};

void DesignFitTest::designTextFitsItsControl_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSize>("twips");
    QTest::addColumn<FontChoice>("font");

    const FontChoice normal;
    const FontChoice scoreCaption{AppFont::Face::Serif, 14.25, {true, true}};
    const FontChoice score{AppFont::Face::SansSerif, 24, {true, false}};

    // QVA
    QTest::newRow("Cancel") << Kind::Button << "Отмена" << QSize(1155, 315) << normal;
    QTest::newRow("NextQ") << Kind::Button << "Далее" << QSize(1155, 315) << normal;
    QTest::newRow("StartTest") << Kind::Button << "Начать тест" << QSize(1875, 915) << normal;
    QTest::newRow("Question") << Kind::Frame << "Вопрос:" << QSize(855, 255) << normal;
    // The slot in the row's name counts from 0 and the text from 1: AnsW(0) is measured with
    // "Ответ №1".
    for (int k = 1; k <= 4; ++k)
        QTest::addRow("AnsW(%d)", k - 1)
            << Kind::Option << QString("Ответ №%1").arg(k) << QSize(1095, 750) << normal;
    QTest::newRow("Label1") << Kind::Label << "Имя:" << QSize(825, 225) << normal;
    QTest::newRow("Label2") << Kind::Label << "Фамилия:" << QSize(825, 225) << normal;
    QTest::newRow("Label3") << Kind::Label << "Группа:" << QSize(825, 225) << normal;
    QTest::newRow("ScoreCap") << Kind::Label << "Ваша оценка:" << QSize(6195, 405) << scoreCaption;
    QTest::newRow("ScoreL") << Kind::Label << "5" << QSize(6195, 615) << score;
    QTest::newRow("ScoreL interrupted")
        << Kind::Label << "Тест прерван!" << QSize(6195, 615) << score;
    // QNum sizes to its text; the longest status must end before Cancel (left 3900).
    QTest::newRow("QNum while testing")
        << Kind::Label << "Вопрос №999 из 999:" << QSize(3900 - 60 - 30, 195) << normal;

    // Editor
    // QuestionsNum sizes to its text: it must end before AddQuestion (left 2520).
    QTest::newRow("QuestionsNum long")
        << Kind::Label << "Вопросы (999 из 999):" << QSize(2520 - 30 - 30, 195) << normal;
    QTest::newRow("AddQuestion") << Kind::Button << "Добавить вопрос" << QSize(1845, 315) << normal;
    QTest::newRow("DeleteQuestion")
        << Kind::Button << "Удалить вопрос" << QSize(1845, 315) << normal;
    QTest::newRow("VariantsLabel") << Kind::Label << "Варианты:" << QSize(1035, 195) << normal;
    QTest::newRow("QuestionReName")
        << Kind::Label << "Изменить вопрос:" << QSize(1395, 195) << normal;
}

void DesignFitTest::designTextFitsItsControl() {
    QFETCH(Kind, kind);
    QFETCH(QString, text);
    QFETCH(QSize, twips);
    QFETCH(FontChoice, font);

    const QFontMetrics metrics(AppFont::font(font.face, font.points, font.style));
    // The text is measured as a single line, without wrapping: its advance by the font's line
    // height.
    const QSize needed(metrics.horizontalAdvance(text), metrics.height());
    const QSize available = room(kind, Twips::size(twips.width(), twips.height()));
    // Exactly equal sizes still fit. On failure both sizes are printed in pixels, width before
    // height.
    QVERIFY2(needed.width() <= available.width() && needed.height() <= available.height(),
             qPrintable(QString("needs %1x%2, has %3x%4")
                            .arg(needed.width())
                            .arg(needed.height())
                            .arg(available.width())
                            .arg(available.height())));
}

// QFontInfo tells which font was really matched, while QFont would only repeat the family asked
// for.
void DesignFitTest::facesAreTheMetricCompatibleOnes() {
    // Without them the fit above would hold for whatever face stood in.
    QCOMPARE(QFontInfo(AppFont::applicationFont()).family(), QString("Liberation Sans"));
    QCOMPARE(QFontInfo(AppFont::font(AppFont::Face::Serif, 14.25)).family(),
             QString("Liberation Serif"));
    // At 96 dots per inch, 8 points are 8 * 96 / 72 = 10.67 pixels, which rounds to 11.
    QCOMPARE(QFontInfo(AppFont::applicationFont()).pixelSize(), 11);
}

QTEST_MAIN(DesignFitTest)
#include "tst_designfit.moc"
