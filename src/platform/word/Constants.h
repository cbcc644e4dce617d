#pragma once
// Word's enumerations, by the numbers its object model uses.

namespace word::wd {

// Characters of a story.
constexpr char16_t kParagraphMark = 13;  // ends a paragraph
constexpr char16_t kCellMark = 7;        // ends a table cell or row (one position, read as chr(13) & chr(7))
constexpr char16_t kBreak = 12;          // a page break, or a section break in a paragraph of its own
constexpr char16_t kColumnBreak = 14;
constexpr char16_t kInlineShape = 1;     // an inline picture or object
constexpr char16_t kReferenceMark = 5;   // a comment reference
constexpr char16_t kNoteReference = 2;   // a footnote's or endnote's reference mark
constexpr char16_t kTab = 9;
constexpr char16_t kLineBreak = 11;      // a manual line break (Shift+Enter)

// WdStoryType
enum StoryType : int {
    MainTextStory = 1,
    FootnotesStory = 2,
    EndnotesStory = 3,
    CommentsStory = 4,
    TextFrameStory = 5,
    EvenPagesHeaderStory = 6,
    PrimaryHeaderStory = 7,
    EvenPagesFooterStory = 8,
    PrimaryFooterStory = 9,
    FirstPageHeaderStory = 10,
    FirstPageFooterStory = 11,
};

// WdUnits
enum Unit : int {
    Character = 1,
    Word = 2,
    Sentence = 3,
    Paragraph = 4,
    Line = 5,
    Story = 6,
    Screen = 7,
    Section = 8,
    Column = 9,
    Row = 10,
    Window = 11,
    Cell = 12,
    CharacterFormatting = 13,
    ParagraphFormatting = 14,
    Table = 15,
};

// WdMovementType
enum Movement : int { Move = 0, Extend = 1 };
// WdCollapseDirection
enum Collapse : int { CollapseEnd = 0, CollapseStart = 1 };

// WdGoToItem / WdGoToDirection
enum GoToItem : int {
    GoToBookmark = -1,
    GoToSection = 0,
    GoToPage = 1,
    GoToTable = 2,
    GoToLine = 3,
    GoToField = 7,
};
enum GoToDirection : int { GoToFirst = 1, GoToLast = -1, GoToNext = 2, GoToPrevious = 3 };

// WdSelectionType
enum SelectionType : int { NoSelection = 0, SelectionIP = 1, SelectionNormal = 2, SelectionShape = 8 };

// WdInformation (the ones answered)
enum Information : int {
    ActiveEndAdjustedPageNumber = 1,
    ActiveEndSectionNumber = 2,
    ActiveEndPageNumber = 3,
    NumberOfPagesInDocument = 4,
    FirstCharacterColumnNumber = 9,
    FirstCharacterLineNumber = 10,
    WithInTable = 12,
    AtEndOfRowMarker = 31,
};

// WdParagraphAlignment
enum Alignment : int { AlignLeft = 0, AlignCenter = 1, AlignRight = 2, AlignJustify = 3 };

// WdLineSpacing
enum LineSpacing : int {
    LineSpaceSingle = 0,
    LineSpace1pt5 = 1,
    LineSpaceDouble = 2,
    LineSpaceAtLeast = 3,
    LineSpaceExactly = 4,
    LineSpaceMultiple = 5,
};

// WdOrientation, WdPaperSize (the ones given), WdSectionStart
enum Orientation : int { Portrait = 0, Landscape = 1 };
enum PaperSize : int { PaperLetter = 2, PaperLegal = 4, PaperA4 = 7, PaperCustom = 41 };
enum SectionStart : int { SectionContinuous = 0, SectionNewColumn = 1, SectionNewPage = 2, SectionEvenPage = 3, SectionOddPage = 4 };

// WdSaveFormat
enum SaveFormat : int {
    FormatDocument = 0,           // Word 97-2003 (.doc)
    FormatTemplate = 1,           // Word 97-2003 template (.dot)
    FormatText = 2,
    FormatRTF = 6,
    FormatHTML = 8,
    FormatWebArchive = 9,         // .mht
    FormatFilteredHTML = 10,
    FormatXML = 11,
    FormatXMLDocument = 12,       // .docx
    FormatXMLDocumentMacroEnabled = 13,
    FormatXMLTemplate = 14,       // .dotx
    FormatXMLTemplateMacroEnabled = 15,
    FormatDocumentDefault = 16,   // .docx
    FormatPDF = 17,
    FormatXPS = 18,
};

// WdProtectionType
enum Protection : int {
    NoProtection = -1,
    AllowOnlyRevisions = 0,
    AllowOnlyComments = 1,
    AllowOnlyFormFields = 2,
    AllowOnlyReading = 3,
};

// WdCompatibilityMode
enum CompatibilityMode : int { Word2003 = 11, Word2007 = 12, Word2010 = 14 };

// WdDocumentType
enum DocumentType : int { TypeDocument = 0, TypeTemplate = 1 };

// WdViewType
enum ViewType : int { NormalView = 1, OutlineView = 2, PrintView = 3, PrintPreview = 4, MasterView = 5, WebView = 6, ReadingView = 7 };

// WdSeekView
enum SeekView : int {
    SeekMainDocument = 0,
    SeekPrimaryHeader = 1,
    SeekFirstPageHeader = 2,
    SeekEvenPagesHeader = 3,
    SeekPrimaryFooter = 4,
    SeekFirstPageFooter = 5,
    SeekEvenPagesFooter = 6,
    SeekFootnotes = 7,
    SeekEndnotes = 8,
    SeekCurrentPageHeader = 9,
    SeekCurrentPageFooter = 10,
};

// WdWindowState
enum WindowState : int { WindowStateNormal = 0, WindowStateMaximize = 1, WindowStateMinimize = 2 };

// WdSaveOptions (Close, Quit)
enum SaveOptions : int { DoNotSaveChanges = 0, PromptToSaveChanges = -2, SaveChanges = -1 };

// WdStyleType
enum StyleType : int { StyleTypeParagraph = 1, StyleTypeCharacter = 2, StyleTypeTable = 3, StyleTypeList = 4 };

// WdHeaderFooterIndex
enum HeaderFooterIndex : int { HeaderFooterPrimary = 1, HeaderFooterFirstPage = 2, HeaderFooterEvenPages = 3 };

// WdFieldType (the ones this emulation knows by their keyword)
enum FieldType : int {
    FieldEmpty = -1,
    FieldRef = 3,
    FieldSequence = 12,
    FieldTOC = 13,
    FieldAuthor = 17,
    FieldNumPages = 26,
    FieldFileName = 29,
    FieldDate = 31,
    FieldTime = 32,
    FieldPage = 33,
    FieldExpression = 34,  // "=": a formula
    FieldPageRef = 37,
    FieldMergeField = 59,
    FieldFormTextInput = 70,
    FieldFormCheckBox = 71,
    FieldNoteRef = 72,
    FieldFormDropDown = 83,
    FieldHyperlink = 88,
    FieldGreetingLine = 94,
};

// WdDefaultFilePath (Options.DefaultFilePath)
enum DefaultFilePath : int {
    DocumentsPath = 0,
    PicturesPath = 1,
    UserTemplatesPath = 2,
    WorkgroupTemplatesPath = 3,
    UserOptionsPath = 4,
    AutoRecoverPath = 5,
    ToolsPath = 6,
    TutorialPath = 7,
    StartupPath = 8,
    ProgramPath = 9,
    GraphicsFiltersPath = 10,
    TextConvertersPath = 11,
    ProofingToolsPath = 12,
    TempFilePath = 13,
    CurrentFolderPath = 14,
    StyleGalleryPath = 15,
    BorderArtPath = 19,
};

}  // namespace word::wd
