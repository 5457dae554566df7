// LabelListWindow lists the verses of one of the user's labels in Bible
// order, each with its text in the first loaded version: Context of shows
// the chosen verse in a text window, Copy puts the listed verses (reference
// and text, one a line) on the clipboard. It follows the marks as they
// change (Refresh).
#pragma once

#include <QDialog>

#include "core/app/programdata.h"

class QComboBox;
class QListWidget;
class QPushButton;

namespace vbl::ui {

class MainWindow;

class LabelListWindow final : public QDialog {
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

  QComboBox* labelBox = nullptr;
  QListWidget* verseList = nullptr;
  QPushButton* contextButton = nullptr;
  QPushButton* copyButton = nullptr;

 private:
  void ListVerses();
  QString VerseLine(int verse) const;

  MainWindow& m_frame;
  ProgramData& m_data;
  std::vector<int> m_verses;
};

}  // namespace vbl::ui
