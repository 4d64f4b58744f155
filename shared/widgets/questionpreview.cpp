/*
 * Shows one question at a time in a frame of fixed design size. The options are made once, put in
 * one group and handed to the frame; each later question refills their captions and reshapes the
 * frame, whose caption is set last because that lays everything out.
 */
#include "questionpreview.h"

#include "optiongroup.h"
#include "questiondesign.h"
#include "questionframe.h"
#include "wrappingoption.h"

QuestionPreview::QuestionPreview(QWidget* parent) : QWidget(parent) {
    using namespace QuestionDesign;
    m_frame = new QuestionFrame(measures(), this);
    m_frame->setObjectName(QStringLiteral("PreviewQuestion"));
    m_frame->setGeometry(Twips::rect(0, 0, FrameWidth, FrameHeight));
    m_group = new OptionGroup(this);
    m_group->setUncheckedMovesFromTheEnds(true); // as QVA's answers, chosen from either end
    for (int k = 0; k < GreatestAnswers; ++k) {
        m_options.append(new WrappingOption(this));
        m_options.last()->setObjectName(QStringLiteral("PreviewAnswer_%1").arg(k));
        m_group->addButton(m_options.last(), k);
    }
    // The frame makes the options children of its scrolled content, so the parent given above is
    // only their first one.
    m_frame->setOptions(m_options);
    m_frame->setShape(WindowsToolsAnswers, false);
    setFixedSize(m_frame->size());
}

void QuestionPreview::showQuestion(const QString& text, const QStringList& answers,
                                   bool severalRight) {
    m_group->clearSelection();
    m_group->setExclusive(!severalRight);
    // Past the end of the list value() gives an empty string, so an option this question does not
    // use keeps no caption from the one before.
    for (qsizetype k = 0; k < m_options.size(); ++k)
        m_options[k]->setCaption(answers.value(k));
    m_frame->setShape(int(answers.size()), severalRight);
    m_frame->setCaption(text); // lays the frame out with the captions just set
}

QString QuestionPreview::answerShown(int slot) const {
    return slot >= 0 && slot < m_frame->answerCount() ? m_options[slot]->caption() : QString();
}
