/*
 * Builds a small form for a file name and, once it is confirmed, creates an empty note set under
 * that name and passes its store to the callback given at construction. The encoding is read when
 * the set is created, so it has to be chosen before then.
 */
#include "ui/notes/newnotesetdialog.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <filesystem>

#include "core/lang/messagenumbers.h"
#include "ui/app/commandguard.h"
#include "ui/app/userdocumentfolder.h"
#include "ui/app/uitext.h"
#include "ui/notes/yesnoquestion.h"

namespace vbl::ui {

NewNoteSetDialog::NewNoteSetDialog(ProgramData& data, Opener opener, QWidget* parent)
    : QDialog(parent), m_data(data), m_opener(std::move(opener)) {
  const UiText text(m_data);
  setWindowTitle(text.Message(message::kNewNoteSet));
  nameLabel = new QLabel(text.Message(message::kNoteSetName), this);
  nameEdit = new QLineEdit(text.Message(message::kDefaultNoteSetName), this);
  okButton = new QPushButton(text.Message(message::kCreate), this);
  cancelButton = new QPushButton(text.Message(message::kCancel), this);
  okButton->setDefault(true);
  nameLabel->setBuddy(nameEdit);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(nameLabel);
  layout->addWidget(nameEdit);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(okButton);
  buttons->addWidget(cancelButton);
  layout->addLayout(buttons);
  nameEdit->setFocus();
  nameEdit->selectAll();

  connect(okButton, &QPushButton::clicked, this, [this] { RunCommand(this, [this] { CreateNoteSet(); }); });
  connect(cancelButton, &QPushButton::clicked, this, &NewNoteSetDialog::Cancel);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    // Has to come first, as rect() is used below at its final size. On a 1920 by 1080 screen at
    // the origin a 300 by 100 dialog goes to (959 - 149, 539 - 49), which is (810, 490).
    adjustSize();
    move(screen->geometry().center() - rect().center());
  }
}

void NewNoteSetDialog::CreateNoteSet() {
  const UiText text(m_data);
  const std::string name = text.ToBytes(nameEdit->text()) + std::string(kNoteSetExtension);
  const std::filesystem::path path = UserDocumentFolder(m_data) / m_data.codePage.ToUtf8(name);
  // With an error code exists() returns false instead of throwing, so a path that cannot be
  // examined skips the question and goes on to the creation.
  std::error_code ignored;
  if (std::filesystem::exists(path, ignored) &&
      !AskYesNo(this, text.Message(message::kNoteSetExists) + QStringLiteral("\r\r") + text.Message(message::kReplaceQuestion), windowTitle(),
                QMessageBox::Warning)) {
    return;
  }
  // The dialog closes whatever happens from here on.
  struct Closer {
    QDialog* dialog;
    // Runs on a normal return and on an exception alike. Declared before the store, it is
    // destroyed after it, so the dialog closes once the opener has returned.
    ~Closer() { dialog->accept(); }
  } closer{this};
  NoteStore store = NoteStore::CreateNoteSet(path, m_data.maps.Map(0).VerseCount(), FileSink::System(), m_encoding);
  if (m_opener) m_opener(std::move(store));
}

}  // namespace vbl::ui
