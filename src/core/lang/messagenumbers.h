// The numbers of the messages (core/lang/messagetable.h) that the windows ask
// for by name rather than through a table of captions: status panel texts,
// notices and the captions that carry a reference. The table says what each
// is for; a language file holds its text.
#pragma once

namespace vbl::message {

constexpr int kNeedsSelection = 36;       // Find in dictionary without a selection, first line
constexpr int kNeedsSelectionHow = 37;    // ... and the second
constexpr int kSynchronized = 54;         // text window status panel 2
constexpr int kNotSynchronized = 55;
constexpr int kNoDictionaryWindow = 57;
constexpr int kSaveNoteQuestion = 72;
constexpr int kBoundToBible = 73;         // notes window status panel 2
constexpr int kNotBound = 74;
constexpr int kNoNote = 76;               // notes status panels 0 and 1
constexpr int kSearchResults = 79;        // results window caption
constexpr int kContextOf = 109;           // "Context of", before a reference
constexpr int kNothingFound = 133;
constexpr int kShowList = 148;            // Finder list button, list hidden
constexpr int kHideList = 149;            // ... list shown
constexpr int kReferencePlaceholder = 203;
constexpr int kNoReference = 204;         // reference box, text that is no reference
constexpr int kMatchMarks = 254;          // Finder check box of UTF-8 versions
constexpr int kCodePageLacks = 255;       // Copier, a classic file: %1 code page, %2 characters
constexpr int kImportToCodePage = 256;    // SWORD import dialog check box: %1 code page
// The study layer: the Bible menu's Study submenu and its toggles, the tips
// and the word study.
constexpr int kStudyMenu = 330;
constexpr int kShowStrongsNumbers = 331;
constexpr int kShowMorphology = 332;
constexpr int kShowFootnotes = 333;
constexpr int kShowCrossReferences = 334;
constexpr int kShowHeadings = 335;
constexpr int kShowWordsOfChrist = 336;
constexpr int kStrongsNumberTip = 337;
constexpr int kMorphologyTip = 338;
constexpr int kLemmaTip = 339;
constexpr int kFootnoteTip = 340;
constexpr int kCrossReferenceTip = 341;
constexpr int kOpenInLexicon = 342;
constexpr int kFindAllOccurrences = 343;
constexpr int kNoLexiconEntry = 344;
constexpr int kWordStudyHint = 345;
constexpr int kStudyLayerUnreadable = 346;
constexpr int kCopyFootnotes = 347;
constexpr int kWordsOfChristColour = 348;
constexpr int kStudyMenuDescription = 349;

}  // namespace vbl::message
