// MainFrameLink connects text windows to the main frame: it implements
// TextWindowFrame over MainWindow and gives the frame its text window factory.
// One link lives as a child object of the frame.
#pragma once

#include <QObject>

#include "ui/views/textwindowframe.h"

namespace vbl::ui {

class MainWindow;

class MainFrameLink final : public QObject, public TextWindowFrame {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(MainFrameLink)

 public:
  // Makes the frame's new text windows TextWindow windows linked to it.
  static void Install(MainWindow& frame);

  explicit MainFrameLink(MainWindow& frame);

  QMdiArea* ChildArea() override;
  bool Closing() const override;
  QString Message(int n) const override;
  QString BookName(int book) const override;
  void SetCurrentVerse(int map0Verse) override;
  void UpdateCommands() override;
  void BuildGotoMenu(int count) override;
  void RunCommand(FrameCommand command) override;
  bool BrowserShowing() const override;
  bool BrowserActive() const override;
  // A null target is the frame: the Browser goes idle.
  void BrowserFollow(QWidget* target) override;
  // The Options dialog's compare list; every version until the dialog exists.
  bool InCompareList(int slot) const override;
  // From the settings.
  FontSetting BibleFont() const override;
  int Bookmark(int k) const override;
  void SetBookmark(int k, int verse) override;
  void MarksChanged() override;
  QMenu* StudyMenu() override;
  // Through the frame's word study handlers.
  QString LexiconSummary(const QString& number) override;
  bool OpenLexiconEntry(const QString& number) override;
  void FindAllOccurrences(const QString& number, int slot) override;

 private:
  MainWindow& m_frame;
};

}  // namespace vbl::ui
