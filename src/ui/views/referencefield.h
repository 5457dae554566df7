// ReferenceField is the small box in a text window's status area where a
// reference is typed ("jn 3:16", "Juan 3", "1 Cor 13"): it completes book
// names of the active language as they are typed, and on Enter either
// reports the verse (of the window's map, which it is read against) or, when the text is no reference, says so in
// place, beside the box, and reports nothing. Escape or a new edit clears the
// message; Escape also hands the focus back.
#pragma once

#include <QWidget>
#include <functional>

#include "core/app/programdata.h"

class QCompleter;
class QLabel;
class QLineEdit;
class QStringListModel;

namespace vbl::ui {

class ReferenceField final : public QWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(ReferenceField)

 public:
  // `mapNumber` gives the map of the window's version, which references are
  // read against; numbers alone ("3:16") stay in the book of the current
  // verse. `data` must outlive the field.
  ReferenceField(const ProgramData& data, std::function<int()> mapNumber, QWidget* parent = nullptr);

  // The placeholder of the box and the text that leads the message about a
  // text that is no reference, in the active language.
  void SetTexts(const QString& placeholder, const QString& notAReference);
  // Puts the focus into the box with its text selected.
  void Activate();
  QLineEdit* Edit() const { return m_edit; }
  // The message beside the box; empty while none shows.
  QString Message() const;

 signals:
  // The typed reference reads as `verse` of the window's map; the box is
  // emptied.
  void ReferenceEntered(int verse);
  // Escape: the window takes the focus back.
  void Left();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // A new palette (the high-contrast one, say) colours the message anew.
  void changeEvent(QEvent* event) override;

 private:
  // The message in red that reads on the field's palette.
  void ColourMessage();
  // Gives the box its completer of book names, once.
  void MakeCompleter();
  void OnEdited(const QString& text);
  void OnEntered();
  void ShowMessage(const QString& text);

  const ProgramData& m_data;
  std::function<int()> m_mapNumber;
  QLineEdit* m_edit = nullptr;
  QLabel* m_message = nullptr;
  QCompleter* m_completer = nullptr;  // made when first needed (MakeCompleter)
  QStringListModel* m_completions = nullptr;
  QString m_notAReference;
};

}  // namespace vbl::ui
