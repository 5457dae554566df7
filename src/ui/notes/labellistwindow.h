// LabelListWindow is a child window of the frame that lists the verses of
// one of the user's labels in Bible order, each with its text in the first
// loaded version: Context of shows the chosen verse in a text window, Copy
// puts the listed verses (reference and text, one a line) on the clipboard,
// and the Copier copies them in its layouts as it copies search results.
// Colour... gives the chosen label another colour. It follows the marks as
// they change (Refresh). The frame owns it once added (AddChild); it is
// freed when closed.
#pragma once

#include <QColor>
#include <QWidget>
#include <functional>

#include "core/app/programdata.h"
#include "ui/frame/copiersource.h"
#include "ui/frame/mdichild.h"

class QComboBox;
class QListWidget;
class QPushButton;

namespace vbl::ui {

class MainWindow;

class LabelListWindow final : public QWidget, public MdiChild, public CopierSource {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(LabelListWindow)

 public:
  explicit LabelListWindow(MainWindow& frame, QWidget* parent = nullptr);

  // Lists the labels again and the verses of the chosen one.
  void Refresh();
  // The listed map-0 verses, in order.
  const std::vector<int>& Verses() const { return m_verses; }
  void ChooseLabel(const QString& name);
  void ShowContext();
  void CopyList();
  // Gives the chosen label `colour` ("#rrggbb") and saves the marks. Throws
  // VblError when they cannot be saved; then they stay as they were.
  void SetLabelColour(const QString& colour);
  // Asks for the chosen label's colour in a colour dialog, then SetLabelColour.
  void AskLabelColour();
  // While set, `ask` gives the colour (its argument the label's colour now;
  // an invalid colour cancels) and no dialog is shown.
  static void SetColourAnswerForTests(std::function<QColor(const QColor&)> ask);

  // MdiChild.
  void OnActivated() override;
  void OnDeactivated() override {}
  // The Copier, Copy verse and Show context while verses are listed.
  FrameCommandSet LiveCommands() const override;
  void ApplyLanguage() override;
  const CopierSource* CopySource() const override { return this; }

  // CopierSource: the listed verses as the first version numbers them, as
  // a results window offers its hits.
  Kind CopierKind() const override { return Kind::kResults; }
  QString CopierCaption() const override;
  int CopierVersionSlot() const override { return 0; }
  std::vector<int> CopierVerses() const override;
  std::optional<SlotVerse> CopierCurrentVerse() const override;

  QComboBox* labelBox = nullptr;
  QListWidget* verseList = nullptr;
  QPushButton* contextButton = nullptr;
  QPushButton* copyButton = nullptr;
  QPushButton* colourButton = nullptr;

 private:
  void ApplyCaptions();
  void ListVerses();
  QString VerseLine(int verse) const;
  // `verse` of map 0 as the first version numbers it.
  int VerseOfFirstVersion(int verse) const;

  MainWindow& m_frame;
  ProgramData& m_data;
  std::vector<int> m_verses;
};

}  // namespace vbl::ui
