/*
 * Judges a palette by the contrast of its text pairs and swaps the application's palette between
 * the desktop's own and a built one. HighContrastSwitch copies the application's palette when it
 * is constructed, and Apply decides from that copy, not from the palette now in force, so one swap
 * does not build on another. The switch therefore has to be made once the QApplication exists and
 * before the palette is changed.
 */
#include "ui/app/highcontrast.h"

#include <QApplication>

#include "ui/app/readablecolour.h"

namespace vbl::ui {
namespace {

// The disabled group is left out of the test, so a palette with dimmed disabled text can still
// count as high contrast.
constexpr QPalette::ColorGroup kGroups[] = {QPalette::Active, QPalette::Inactive};

}  // namespace

// Compares four pairs in two groups; the first one below 7:1 decides, so a weak inactive selection
// alone is enough to fail.
bool IsHighContrast(const QPalette& palette) {
  const std::pair<QPalette::ColorRole, QPalette::ColorRole> pairs[] = {{QPalette::Text, QPalette::Base},
                                                                       {QPalette::WindowText, QPalette::Window},
                                                                       {QPalette::ButtonText, QPalette::Button},
                                                                       {QPalette::HighlightedText, QPalette::Highlight}};
  for (const QPalette::ColorGroup group : kGroups) {
    for (const auto& [text, background] : pairs) {
      if (ContrastRatio(palette.color(group, text), palette.color(group, background)) < kStrongContrast) return false;
    }
  }
  return true;
}

double MinimumContrast(const QPalette& palette) { return IsHighContrast(palette) ? kStrongContrast : kReadableContrast; }

QPalette HighContrastPalette(bool dark) {
  // The colours of the common high-contrast themes: selection, links and
  // disabled text each distinct from the text and at least 7:1 on their
  // backgrounds.
  const QColor text = dark ? QColor(Qt::white) : QColor(Qt::black);
  const QColor page = dark ? QColor(Qt::black) : QColor(Qt::white);
  // The selected text takes the page colour, so the selection has to stand out from the page as
  // strongly as the text does: black on this cyan is about 14:1.
  const QColor selection = dark ? QColor(0x1a, 0xeb, 0xff) : QColor(0x37, 0x00, 0x6e);
  const QColor selected = dark ? QColor(Qt::black) : QColor(Qt::white);
  const QColor link = dark ? QColor(0xff, 0xff, 0x00) : QColor(0x00, 0x00, 0x9f);
  const QColor disabled = dark ? QColor(0x3f, 0xf2, 0x3f) : QColor(0x60, 0x00, 0x00);
  QPalette palette(text, page, text, text, text, text, page);  // window text, button, light, dark, mid, text, base
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    const QColor& foreground = group == QPalette::Disabled ? disabled : text;
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                                           QPalette::ToolTipText, QPalette::PlaceholderText, QPalette::BrightText}) {
      palette.setColor(group, role, foreground);
    }
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::AlternateBase, QPalette::Button,
                                           QPalette::ToolTipBase}) {
      palette.setColor(group, role, page);
    }
    // The bevel roles take the text colour, so edges and frames drawn with them stay visible on a
    // page of one flat colour.
    for (const QPalette::ColorRole role : {QPalette::Light, QPalette::Midlight, QPalette::Dark, QPalette::Mid,
                                           QPalette::Shadow}) {
      palette.setColor(group, role, text);
    }
    // These four are the same in the disabled group too, so selected text there does not take the
    // disabled colour.
    palette.setColor(group, QPalette::Highlight, selection);
    palette.setColor(group, QPalette::HighlightedText, selected);
    palette.setColor(group, QPalette::Link, link);
    palette.setColor(group, QPalette::LinkVisited, link);
  }
  return palette;
}

HighContrastSwitch::HighContrastSwitch() : m_desktop(QApplication::palette()) {}

// Apply(false) always wants the stored desktop palette, whatever the option last was.
HighContrastSwitch::~HighContrastSwitch() { Apply(false); }

bool HighContrastSwitch::Apply(bool highContrast) {
  // Follows the desktop's own tone: a field background of grey 30 has lightness 30, below 128, and
  // gets white on black.
  const bool dark = m_desktop.color(QPalette::Base).lightness() < 128;
  const QPalette wanted = highContrast && !DesktopIsHighContrast() ? HighContrastPalette(dark) : m_desktop;
  // Nothing is set or sent when the application already has the wanted palette, and the caller
  // learns that its windows need no new rendering.
  if (QApplication::palette() == wanted) return false;
  QApplication::setPalette(wanted);
  // The widgets take a new application palette from posted events; the
  // windows that render again next need it now.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::ApplicationPaletteChange);
  return true;
}

}  // namespace vbl::ui
