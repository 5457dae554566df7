#include "core/marks/markfile.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <thread>

#include "core/base/error.h"
#include "support/boundedrun.h"
#include "support/tempdir.h"

namespace vbl {
namespace {

MarkSet SampleMarks() {
  MarkSet marks;
  marks.SetLabel("Faith\tand works\\", "#3366FF");
  marks.SetLabel("Fe (en español)\n", "#33aa33");
  VerseMark run;
  run.map = 1;
  run.verse = {81, 1, 15};
  run.words = WordRun{2, 5};
  run.version = "WEB";
  marks.Highlight(run, "#ffee00");
  marks.AddLabelTo(run, "Fe (en español)\n");
  VerseMark verse;
  verse.verse = {43, 3, 16};
  marks.AddLabelTo(verse, "Faith\tand works\\");
  marks.AddLabelTo(verse, "Fe (en español)\n");
  return marks;
}

TEST(MarkFile, KeepsEveryMarkAndLabelThroughAFile) {
  test::TempDir dir;
  const MarkSet marks = SampleMarks();
  const auto path = dir / "deep" / "folder" / std::string(kMarksFileName);
  SaveMarks(path, marks);
  EXPECT_EQ(LoadMarks(path), marks);
  EXPECT_EQ(SerializeMarks(LoadMarks(path)), SerializeMarks(marks));
}

TEST(MarkFile, AMissingFileIsNoMarks) {
  test::TempDir dir;
  EXPECT_TRUE(LoadMarks(dir / "none.txt").Empty());
}

TEST(MarkFile, RefusesWhatIsNotAMarksFileNamingTheLine) {
  const std::string head = std::string(kMarksFileHeader) + "\n";
  struct Case {
    std::string text;
    std::string reason;
  };
  const Case cases[] = {
      {"", "empty"},
      {"verbalumen marks 2\n", "line 1"},
      {head + "label\tFaith\n", "line 2"},
      {head + "label\tFaith\tblue\n", "line 2"},
      {head + "mark\t0\t1\t1\n", "line 2"},
      {head + "\nmark\t0\t0\t1\t1\t\t\t#ffffff\n", "line 3"},
      {head + "mark\t0\t1\t1\t256\t\t\t#ffffff\n", "line 2"},
      {head + "mark\t0\t1\t1\t1\t5-2\t\t#ffffff\n", "line 2"},
      {head + "mark\t0\t1\t1\t1\t\t\t#ffffff\tno such label\n", "line 2"},
      {head + "mark\t0\t1\t1\t1\t\t\t\xff\n", "line 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      ParseMarks(c.text, "marks.txt");
      ADD_FAILURE() << "read";
    } catch (const VblError& e) {
      EXPECT_EQ(e.Kind(), ErrorKind::kCorruption);
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
      EXPECT_EQ(e.File(), "marks.txt");
    }
  }
}

TEST(MarkFile, PassesByRecordsOfALaterProgram) {
  const std::string text = std::string(kMarksFileHeader) + "\r\nlabel\tA\t#000000\r\nbookmark\tsomething new\r\n";
  EXPECT_EQ(ParseMarks(text, "m").Labels().size(), 1u);
}

// Writes half the file, tells the test through `pipe`, and waits to be killed.
class StallingSink final : public FileSink {
 public:
  StallingSink(int pipe, bool inFlush) : m_pipe(pipe), m_inFlush(inFlush) {}
  bool Write(int fd, std::string_view bytes) override {
    if (m_inFlush) return FileSink::Write(fd, bytes);
    FileSink::Write(fd, bytes.substr(0, bytes.size() / 2));
    Stall();
    return false;
  }
  bool Sync(int fd) override {
    if (m_inFlush) Stall();
    return FileSink::Sync(fd);
  }

 private:
  void Stall() {
    (void)!::write(m_pipe, "s", 1);
    for (;;) ::pause();
  }
  int m_pipe;
  bool m_inFlush;
};

TEST(MarkFile, ASaveKilledMidwayLeavesTheOldFileWholeAndItsTemporaryGoesAtTheNextLoad) {
  for (const bool inFlush : {false, true}) {
    SCOPED_TRACE(inFlush ? "killed while flushing" : "killed while writing");
    test::TempDir dir;
    const auto path = dir / std::string(kMarksFileName);
    MarkSet old;
    VerseMark first;
    first.verse = {1, 1, 1};
    old.Highlight(first, "#123456");
    SaveMarks(path, old);
    MarkSet bigger = SampleMarks();
    for (int v = 1; v <= 200; ++v) bigger.Highlight(VerseMark{0, {19, 119, uint8_t(v % 176 + 1)}, {}, {}, {}, {}}, "#abcdef");

    const test::BoundedResult result = test::RunBounded([&]() -> std::string {
      int fds[2];
      if (::pipe(fds) != 0) return "no pipe";
      const pid_t saver = ::fork();
      if (saver == 0) {
        StallingSink sink(fds[1], inFlush);
        try {
          SaveMarks(path, bigger, sink);
        } catch (...) {
        }
        ::_exit(3);
      }
      char c = 0;
      if (::read(fds[0], &c, 1) != 1) return "the saver never reached the stall";
      ::kill(saver, SIGKILL);
      int status = 0;
      ::waitpid(saver, &status, 0);
      if (!WIFSIGNALED(status)) return "the saver was not killed";
      int leftBehind = 0;
      for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        leftBehind += entry.path().extension() == ".tmp";
      }
      if (leftBehind != 1) return "expected the killed save's temporary, found " + std::to_string(leftBehind);
      if (LoadMarks(path) != old) return "the file is not the old one";
      for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        if (entry.path().extension() == ".tmp") return "the temporary stayed after loading";
      }
      SaveMarks(path, bigger);
      return LoadMarks(path) == bigger ? "ok" : "the next save did not take";
    });
    EXPECT_TRUE(result.finished) << result.report;
    EXPECT_EQ(result.report, "ok");
  }
}

TEST(MarkFile, AConflictCopyIsTakenInKeepingBothSidesAndThenRemoved) {
  test::TempDir dir;
  const auto path = dir / std::string(kMarksFileName);
  MarkSet ours;
  ours.SetLabel("Faith", "#3366ff");
  VerseMark john;
  john.verse = {43, 3, 16};
  ours.AddLabelTo(john, "Faith");
  SaveMarks(path, ours);
  MarksInFile file = MarksInFile::Load(path);

  MarkSet theirs;
  theirs.SetLabel("Faith", "#000000");
  theirs.SetLabel("Hope", "#00aa00");
  theirs.AddLabelTo(john, "Hope");
  VerseMark romans;
  romans.verse = {45, 8, 24};
  theirs.Highlight(romans, "#ffee00");
  const auto copy = dir / "marks.sync-conflict-20270102-185100-ABCDEFG.txt";
  SaveMarks(copy, theirs);

  const MarkSet saved = file.TakeInConflictCopy(copy, ours);
  EXPECT_FALSE(std::filesystem::exists(copy));
  EXPECT_EQ(LoadMarks(path), saved);
  ASSERT_NE(saved.FindLabel("Faith"), nullptr);
  EXPECT_EQ(saved.FindLabel("Faith")->colour, "#3366ff") << "our colour of a label both have";
  EXPECT_NE(saved.FindLabel("Hope"), nullptr);
  ASSERT_EQ(saved.Marks().size(), 2u);
  for (const VerseMark& mark : saved.Marks()) {
    if (mark.verse == john.verse) EXPECT_EQ(mark.labels, (std::vector<std::string>{"Faith", "Hope"}));
    else EXPECT_EQ(mark.colour, "#ffee00");
  }

  const auto damaged = dir.Write("marks.sync-conflict-20270102-185200-ABCDEFG.txt", "half a fi");
  EXPECT_THROW(file.TakeInConflictCopy(damaged, saved), VblError);
  EXPECT_TRUE(std::filesystem::exists(damaged));
  EXPECT_EQ(LoadMarks(path), saved);
}

}  // namespace
}  // namespace vbl
