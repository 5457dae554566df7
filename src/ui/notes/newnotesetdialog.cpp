#include "ui/notes/newnotesetdialog.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <filesystem>

#include "ui/app/commandguard.h"
#include "ui/app/userdocumentfolder.h"
#include "ui/app/uitext.h"
#include "ui/notes/yesnoquestion.h"

namespace vbl::ui {

NewNoteSetDialog::NewNoteSetDialog(ProgramData& data, Opener opener, QWidget* parent)
    : QDialog(parent), m_data(data), m_opener(std::move(opener)) {
  const UiText text(m_data);
  setWindowTitle(text.Message(60));
  Label1 = new QLabel(text.Message(58), this);
  NName = new QLineEdit(text.Message(59), this);
  OKB = new QPushButton(text.Message(61), this);
  CancB = new QPushButton(text.Message(62), this);
  OKB->setDefault(true);
  Label1->setBuddy(NName);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addWidget(NName);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(OKB);
  buttons->addWidget(CancB);
  layout->addLayout(buttons);
  NName->setFocus();
  NName->selectAll();

  connect(OKB, &QPushButton::clicked, this, [this] { RunCommand(this, [this] { OKBClick(); }); });
  connect(CancB, &QPushButton::clicked, this, &NewNoteSetDialog::CancBClick);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    adjustSize();
    move(screen->geometry().center() - rect().center());
  }
}

void NewNoteSetDialog::OKBClick() {
  const UiText text(m_data);
  const std::string name = text.ToBytes(NName->text()) + std::string(kNoteSetExtension);
  const std::filesystem::path path = UserDocumentFolder(m_data) / m_data.codePage.ToUtf8(name);
  std::error_code ignored;
  if (std::filesystem::exists(path, ignored) &&
      !AskYesNo(this, text.Message(180) + QStringLiteral("\r\r") + text.Message(181), windowTitle(),
                QMessageBox::Warning)) {
    return;
  }
  // The dialog closes whatever happens from here on.
  struct Closer {
    QDialog* dialog;
    ~Closer() { dialog->accept(); }
  } closer{this};
  NoteStore store = NoteStore::CreateNoteSet(path, m_data.maps.Map(0).VerseCount());
  if (m_opener) m_opener(std::move(store));
}

}  // namespace vbl::ui
