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
    for (std::size_t k = 0; k < m_options.size(); ++k) {
        m_options[k] = new WrappingOption(this);
        m_options[k]->setObjectName(QStringLiteral("PreviewAnswer_%1").arg(k));
        m_group->addButton(m_options[k], int(k));
    }
    m_frame->setOptions(m_options);
    setFixedSize(m_frame->size());
}

void QuestionPreview::showQuestion(const QString& text, const QStringList& answers) {
    m_group->clearSelection();
    for (std::size_t k = 0; k < m_options.size(); ++k)
        m_options[k]->setCaption(answers.value(qsizetype(k)));
    m_frame->setCaption(text); // lays the frame out with the captions just set
}

QString QuestionPreview::answerShown(int slot) const {
    return slot >= 0 && std::size_t(slot) < m_options.size()
               ? m_options[std::size_t(slot)]->caption()
               : QString();
}
