/*
 * Builds three text panels and a reference box as children of the bar; after that the Show methods
 * only replace panel texts, and PanelText reads them back from the panels.
 */
#include "ui/views/textwindowstatusbar.h"

#include "ui/app/statuspanel.h"
#include "ui/views/referencefield.h"

namespace vbl::ui {

TextWindowStatusBar::TextWindowStatusBar(const ProgramData& data, std::function<int()> mapNumber, QWidget* parent)
    : QStatusBar(parent) {
  setSizeGripEnabled(false);
  constexpr std::array<int, 3> kClassicWidths = {120, 50, 60};
  for (size_t i = 0; i < m_panels.size(); ++i) {
    m_panels[i] = new StatusPanel(kClassicWidths[i], this);
    addWidget(m_panels[i]);
  }
  m_panels[1]->setAlignment(Qt::AlignCenter);
  m_referenceBox = new ReferenceField(data, std::move(mapNumber), this);
  // As a permanent widget the box stays visible while a showMessage text covers the panels;
  // stretch 1 against their 0 gives it the spare width.
  addPermanentWidget(m_referenceBox, 1);
}

void TextWindowStatusBar::ShowCaret(const QString& reference, int verse) {
  m_panels[0]->setText(reference);
  m_panels[1]->setText(QString::number(verse + 1));
}

void TextWindowStatusBar::ShowSynchronised(const QString& text) { m_panels[2]->setText(text); }

QString TextWindowStatusBar::PanelText(int panel) const { return m_panels[size_t(panel)]->text(); }

}  // namespace vbl::ui
