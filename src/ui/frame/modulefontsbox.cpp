/*
 * Lists the loaded versions with their display fonts and stores a font choice per version. List
 * row and version slot are the same number, so the two buttons pass the current row straight on as
 * the slot. Both the font dialog and the default button end in SetModuleFont, which writes the
 * setting, rebuilds the list from it and then emits FontsChanged so the owner can redraw.
 */
#include "ui/frame/modulefontsbox.h"

#include <QFontDialog>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/lang/messagenumbers.h"
#include "ui/app/accessibletext.h"
#include "ui/app/commandguard.h"
#include "ui/app/moduledisplay.h"
#include "ui/app/uitext.h"

namespace vbl::ui {

ModuleFontsBox::ModuleFontsBox(ProgramData& data, QWidget* parent)
    : QGroupBox(QStringLiteral("Fonts of the versions:"), parent), m_data(data),
      m_bibleFontText(QStringLiteral("the Bible font")) {
  setObjectName(QStringLiteral("moduleFontsBox"));
  fontList = new QListWidget(this);
  fontList->setObjectName(QStringLiteral("moduleFontList"));
  fontButton = new QPushButton(QStringLiteral("F&ont..."), this);
  fontButton->setObjectName(QStringLiteral("moduleFontButton"));
  defaultButton = new QPushButton(QStringLiteral("&Default font"), this);
  defaultButton->setObjectName(QStringLiteral("moduleDefaultFontButton"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(fontList);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(fontButton);
  buttons->addWidget(defaultButton);
  layout->addLayout(buttons);
  connect(fontButton, &QPushButton::clicked, this, [this] { RunCommand(this, [this] { ChooseFont(); }); });
  connect(defaultButton, &QPushButton::clicked, this,
          [this] { RunCommand(this, [this] { SetModuleFont(fontList->currentRow(), QString()); }); });
}

void ModuleFontsBox::showEvent(QShowEvent* event) {
  // Filled when seen, not at start-up: telling a version's font reads its
  // first verses and asks the font database.
  Refill();
  QGroupBox::showEvent(event);
}

void ModuleFontsBox::ApplyLanguage(const UiText& text) {
  setTitle(text.Message(message::kVersionFonts));
  SetAccessibleText(fontList, text.Message(message::kVersionFonts));
  NameScrollBars(fontList, text);
  m_bibleFontText = text.Message(message::kTheBibleFont);
  fontButton->setText(text.Message(message::kChooseVersionFont));
  defaultButton->setText(text.Message(message::kDefaultVersionFont));
  // The entries contain the translated Bible font text, so a visible list has to be rebuilt; a
  // hidden one is filled by showEvent.
  if (isVisible()) Refill();
}

void ModuleFontsBox::Refill() {
  // Read before clear(), which drops the current row to -1.
  const int row = fontList->currentRow();
  fontList->clear();
  const UiText text(m_data);
  for (const auto& version : m_data.versions) {
    const ModuleDisplay display = DisplayOf(*version, m_data);
    const QString family = display.fontFamily.empty() ? m_bibleFontText : text.FromBytes(display.fontFamily);
    fontList->addItem(text.FromBytes(version->Abbreviation()) + QStringLiteral(": ") + family);
  }
  // Row 2 of 5 stays row 2. On the first fill the row is -1 and becomes 0; with no versions the
  // list stays without a current row, which the slot checks in ChooseFont and SetModuleFont turn
  // away.
  fontList->setCurrentRow(row >= 0 && row < fontList->count() ? row : 0);
}

void ModuleFontsBox::SetModuleFont(int slot, const QString& family) {
  if (slot < 0 || size_t(slot) >= m_data.versions.size() || !m_data.settings) return;
  // Stored under the abbreviation, not the slot number. The write comes first: if it throws,
  // neither the list nor the windows change.
  m_data.settings->WriteModuleFont(m_data.versions[size_t(slot)]->Abbreviation(), UiText(m_data).ToBytes(family));
  Refill();
  emit FontsChanged();
}

void ModuleFontsBox::ChooseFont() {
  const int slot = fontList->currentRow();
  if (slot < 0 || size_t(slot) >= m_data.versions.size()) return;
  const ModuleDisplay display = DisplayOf(*m_data.versions[size_t(slot)], m_data);
  QFont current = font();
  // An empty family means the version follows the Bible font, so the dialog then opens on this
  // box's own font.
  if (!display.fontFamily.empty()) current.setFamily(UiText(m_data).FromBytes(display.fontFamily));
  bool ok = false;
  const QFont chosen = QFontDialog::getFont(&ok, current, this, title(), QFontDialog::DontUseNativeDialog);
  if (ok) SetModuleFont(slot, chosen.family());
}

}  // namespace vbl::ui
