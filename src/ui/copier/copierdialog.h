// CopierDialog is the Copier: a modal dialog that copies a stretch of the active
// child window to the clipboard, a text file, the printer or a PDF file, in one of the
// five copy styles (CopyTextWriter). Its source is taken from the frame's
// active child each time it is shown: a text window (a range of its
// version's verses), a results window (its hits in a range), a notes window
// (its notes in a range) or a dictionary window (chosen topics), each asked
// through MdiChild::CopySource; any other window takes part by giving one.
// The text itself is built by core (CopyBibleRange, CopyHits, CopyNotes,
// CopyTopics); the dialog picks the range (VerseRangeBoxes) and hands the
// text to the clipboard or to CopyDelivery.
//
// Start-up creates the one Copier, owned by the frame's widget tree; it lives
// for the whole run and keeps its choices between showings.
#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/app/programdata.h"
#include "core/base/textcodec.h"
#include "ui/copier/copydelivery.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPrinter;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QWidget;

namespace vbl::ui {

class CopierSource;
class LinePrinter;
class MainWindow;
class RichTextView;
class UiText;
class VerseRangeBoxes;

class CopierDialog final : public QDialog {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(CopierDialog)

 public:
  enum class SourceKind { kBible = 0, kResults = 1, kNotes = 2, kTopics = 3 };
  enum class Destination { kClipboard = 0, kFile = 1, kPrinter = 2, kPdf = 3, kExample = 4 };

  using FileChooser = CopyDelivery::FileChooser;
  using PrinterChooser = CopyDelivery::PrinterChooser;

  CopierDialog(ProgramData& data, MainWindow& frame);
  ~CopierDialog() override;

  // Makes the program's Copier, a child of `frame`, and connects the frame's
  // Copier, Copy selection and Copy verse commands (the toolbar buttons and
  // the children's popup items click those). Returns the Copier.
  static CopierDialog* Install(ProgramData& data, MainWindow& frame);

  // The frame's Copier command: PrepareToShow, then the dialog runs modally.
  // Does nothing when the active child is no source.
  void Execute();

  // Takes the source from the frame's active child and sets the dialog up
  // for it (page, caption, range lists, example). Returns false, changing
  // nothing, when there is no active child or it is no source.
  bool PrepareToShow();
  // Runs the copy with the dialog's choices. Errors (file, printer) are
  // shown in the standard error box; the dialog stays open.
  void OnOkClicked();

  void OnStyleClicked();
  void OnDestinationClicked();
  void OnTopicDestinationClicked();
  void ShowHelp();

  // The first seven verses of the version in VersionSlot in the chosen style,
  // in exampleView.
  void ShowExample();

  // The dialog's state for this showing.
  SourceKind Source() const { return m_source; }
  int VersionSlot() const { return m_versionSlot; }
  int FromVerse() const { return m_from; }
  int ToVerse() const { return m_to; }
  int Style() const;  // 1..5
  Destination ChosenDestination() const;

  // What saveDialog, pdfDialog and the print dialog do; tests choose a file or a PDF printer instead.
  void SetFileChooser(FileChooser chooser) { m_delivery.SetFileChooser(std::move(chooser)); }
  void SetPdfFileChooser(FileChooser chooser) { m_delivery.SetPdfFileChooser(std::move(chooser)); }
  void SetPrinterChooser(PrinterChooser chooser) { m_delivery.SetPrinterChooser(std::move(chooser)); }
  // The line printer, made on first use (CopyDelivery).
  LinePrinter& Printer() { return m_delivery.Printer(); }

  // ---- controls --------------------------------------------------------------
  QStackedWidget* pages = nullptr;
  QWidget* biblePage = nullptr;
  VerseRangeBoxes* rangeGroup = nullptr;  // the From and To lists
  QGroupBox* destinationGroup = nullptr;
  std::array<QRadioButton*, 4> destinationButtons{};  // clipboard, file, printer, PDF file
  QGroupBox* styleGroup = nullptr;
  std::array<QRadioButton*, 5> styleButtons{};  // styles 1..5
  // Footnotes of a study version as numbered notes at the end of the copy.
  QCheckBox* footnotesBox = nullptr;
  RichTextView* exampleView = nullptr;
  QWidget* topicsPage = nullptr;
  QGroupBox* topicsGroup = nullptr;
  QListWidget* topicList = nullptr;
  QGroupBox* topicDestinationGroup = nullptr;
  std::array<QRadioButton*, 4> topicDestinationButtons{};
  QPushButton* okButton = nullptr;
  QPushButton* closeButton = nullptr;
  QPushButton* helpButton = nullptr;

 private:
  void CreateComponents();
  void ApplyCaptions();
  void SetOkCaption(const std::array<QRadioButton*, 4>& items);
  // The active child as this showing's source, or nullptr.
  const CopierSource* ActiveSource() const;
  void CopyItems(int first, int last, Destination destination);
  std::optional<std::string> BuildText(int first, int last, Destination destination,
                                       const std::function<bool()>& cancelled,
                                       const std::function<void()>& step);
  void Deliver(const std::string& text, Destination destination);
  // Prints through the print dialog's printer; without a printer the PDF
  // file becomes the destination.
  void Print(const std::string& text);
  // How this showing's copy prints: heading, footer, font and direction.
  CopyDelivery::Pages PrintedPages() const;
  // The heading of printed pages: the range and the version, note set or book.
  std::string PageHeading() const;
  void LoadExample(const std::string& text);
  // The Bible font; for a version's text in the version's own family.
  QFont BibleFont() const;
  // The source is a version whose verses run right to left: so do its
  // printed lines and the example's paragraphs.
  bool SourceRunsRightToLeft() const;
  const VerseMap& SourceMap() const;
  // How the source stores its text: the copy is built in that form.
  TextCodec SourceCodec() const;
  UiText Text() const;

  ProgramData& m_data;
  MainWindow& m_frame;
  // Files, the printer and PDF files.
  CopyDelivery m_delivery;

  SourceKind m_source = SourceKind::kBible;
  int m_versionSlot = 0;
  int m_sourceMap = 0;
  // Verse numbers in the source's map of the range's ends.
  int m_from = 0;
  int m_to = 0;
};

}  // namespace vbl::ui
