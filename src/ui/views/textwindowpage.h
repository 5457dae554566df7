// TextWindowPage is what a text window's pane shows in the window's display
// mode, from the window's top verse down: a normal page (the verses of the
// window's version, as many as fill the pane), a compare page (ComparePage)
// or parallel columns (ParallelPage), with the user's marks painted on it.
// It keeps what the last page showed, so it can tell which verse holds the
// pane's caret. The text window owns it and the pane.
#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "core/app/programdata.h"
#include "core/settings/fontsetting.h"
#include "ui/views/comparepage.h"
#include "ui/views/parallelpage.h"
#include "ui/views/studypainter.h"

namespace vbl::ui {

class VersePane;

class TextWindowPage final {
 public:
  enum class Mode { kNormal, kCompare, kParallel };
  // The full reference ("Genesis 1:1") of verse `verse` of `map` in the
  // active language.
  using Reference = std::function<QString(const VerseMap& map, int verse)>;

  struct Caret {
    QString reference;  // full book name
    int verse = 0;      // in the map of `slot`'s version
    int slot = 0;
  };

  // `data` and `pane` must outlive the page.
  TextWindowPage(const ProgramData& data, VersePane& pane, Reference reference);
  TextWindowPage(const TextWindowPage&) = delete;
  TextWindowPage& operator=(const TextWindowPage&) = delete;

  // Replaces the pane's content with the page of version slot `slot` from
  // verse `top` in `mode`, in the Bible font `font`, and puts the caret at
  // its start. `compared` is the compare list's slots in compare-mode order
  // (parallel columns show the window's version alone when it is empty);
  // `pageStep` the window's page step so far: a normal page loads that many
  // verses at once. Returns the page step of the new page: one less than the
  // verses that start on its visible lines (normal), 1 (compare), or the
  // window verses on the rows wholly shown (parallel columns).
  int Render(Mode mode, int slot, int top, int pageStep, const FontSetting& font, std::vector<int> compared);

  // The verse that holds the caret of the last page, a page of `mode` for
  // version slot `slot` from verse `top`: in compare mode the verse of the
  // version whose paragraph holds it, in parallel columns that of its cell's
  // version. A caret above the first verse start counts as being in the
  // first verse.
  Caret CaretAt(Mode mode, int slot, int top) const;

  // The last page of parallel columns: its rows (out-of-sight ones at its
  // end included) and the slot of each column.
  const std::vector<ParallelRow>& ParallelRows() const { return m_parallelPage.Rows(); }
  const std::vector<int>& ParallelSlots() const { return m_parallelSlots; }
  // The study layer shown on the last page, as the settings' study options
  // asked for it.
  const StudyPainter& Study() const { return m_study; }

 private:
  // The Bible font for a page whose texts are stored as `encoding`.
  PageFont BiblePageFont(TextEncoding encoding) const;
  int RenderNormal(int slot, int top, int pageStep);
  int RenderParallel(int slot, int top, std::vector<int> compared);
  Caret ParallelCaretAt(int slot, int top) const;

  const ProgramData& m_data;
  VersePane& m_pane;
  Reference m_reference;
  FontSetting m_font;  // of the last page
  ComparePage m_comparePage;
  // Parallel columns: the last page, and the slot of each of its columns.
  ParallelPage m_parallelPage;
  std::vector<int> m_parallelSlots;
  StudyPainter m_study;
};

}  // namespace vbl::ui
