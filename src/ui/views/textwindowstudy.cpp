/*
 * Passes verses chosen in the tips to the window's callback, and turns the painter's current
 * failure into a timed status message, remembering the last one reported.
 */
#include "ui/views/textwindowstudy.h"

#include <QStatusBar>
#include <utility>

#include "core/lang/messagenumbers.h"
#include "ui/views/studytips.h"
#include "ui/views/textwindowframe.h"

namespace vbl::ui {

TextWindowStudy::TextWindowStudy(QTextEdit& pane, const ProgramData& data, const StudyPainter& painter,
                                 TextWindowFrame& frame, std::function<void(int slot, int verse)> showVerse)
    : m_data(data), m_painter(painter), m_frame(frame), m_tips(new StudyTips(&pane, data, painter, frame)) {
  QObject::connect(m_tips, &StudyTips::VerseActivated, m_tips, std::move(showVerse));
}

// Deleting the sender also ends its connection, so showVerse is not called afterwards.
TextWindowStudy::~TextWindowStudy() { delete m_tips; }

void TextWindowStudy::ReportFailure(QStatusBar& statusBar, int slot) {
  const QString& failure = m_painter.Failure();
  // A page without a failure leaves the remembered text alone: failures A, none, A report once,
  // but A, B, A report three times.
  if (failure.isEmpty() || failure == m_reportedFailure) return;
  m_reportedFailure = failure;
  constexpr int kShownMs = 10000;
  const QString version = QString::fromStdString(m_data.codePage.ToUtf8(m_data.versions[size_t(slot)]->Abbreviation()));
  statusBar.showMessage(m_frame.Message(message::kStudyLayerUnreadable).arg(version, failure), kShownMs);
}

}  // namespace vbl::ui
