// NewNoteSetDialog is the New note set dialog: the user names a new set, Create
// writes an empty set of map 0's verse count as "<name>.nts" in the data
// directory (asking before it replaces a file) and hands its store to the
// opener, which puts it into a notes window. The set stores its notes in the
// program's code page, or in UTF-8 when told to (SetEncoding).
#pragma once

#include <QDialog>
#include <functional>

#include "core/app/programdata.h"
#include "core/notes/notestore.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace vbl::ui {

class NewNoteSetDialog final : public QDialog {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(NewNoteSetDialog)

 public:
  using Opener = std::function<void(NoteStore)>;

  // REQUIRES: map 0 exists.
  NewNoteSetDialog(ProgramData& data, Opener opener, QWidget* parent = nullptr);

  // Creates the set named by nameEdit. An existing file is replaced only when
  // the user agrees; otherwise the dialog stays open. After that the dialog
  // closes, also when creating fails (the error then propagates).
  void CreateNoteSet();
  // How the new set stores its notes (the code page at first).
  void SetEncoding(TextEncoding encoding) { m_encoding = encoding; }
  void Cancel() { reject(); }

  QLabel* nameLabel = nullptr;
  QLineEdit* nameEdit = nullptr;
  QPushButton* okButton = nullptr;
  QPushButton* cancelButton = nullptr;

 private:
  ProgramData& m_data;
  Opener m_opener;
  TextEncoding m_encoding = TextEncoding::kCodePage;
};

}  // namespace vbl::ui
