// ModuleFontsBox is the part of the Options dialog's Versions tab that lists
// every loaded version with the font family it shows in (ModuleDisplay: the
// user's choice, else the font that holds its script, else the Bible font),
// and lets the user choose another family for the selected version or go
// back to the default. A choice is written to the settings at once
// (Settings::WriteModuleFont) and the text windows render again.
#pragma once

#include <QGroupBox>

#include "core/app/programdata.h"

class QListWidget;
class QPushButton;

namespace vbl::ui {

class UiText;

class ModuleFontsBox final : public QGroupBox {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(ModuleFontsBox)

 public:
  ModuleFontsBox(ProgramData& data, QWidget* parent);

  void ApplyLanguage(const UiText& text);
  // Lists the versions again (entry i is version slot i), the selection
  // kept; done each time the box is shown.
  void Refill();
  // Makes `family` the font of version slot `slot` ("" for its default),
  // writes it to the settings and emits FontsChanged. Does nothing for a
  // slot outside the list or without settings. Throws VblError when the
  // settings file cannot be written.
  void SetModuleFont(int slot, const QString& family);

  QListWidget* fontList = nullptr;
  QPushButton* fontButton = nullptr;
  QPushButton* defaultButton = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 signals:
  // A version's font changed: the windows that show versions render again.
  void FontsChanged();

 private:
  void ChooseFont();

  ProgramData& m_data;
  QString m_bibleFontText;  // what an entry in the Bible font says
};

}  // namespace vbl::ui
