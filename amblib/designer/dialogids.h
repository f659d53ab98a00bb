// Resource ids of the designer's property dialogs and sheet pages, shared
// by dialogs.rc and the editors. The dialog ids are the designer's own
// (the host's designer knows them); the control ids inside a dialog are
// ours, except those of dialogs 700 and 800, which the designer's users
// know by their captions.
#pragma once

// ---- Dialogs and sheet pages ----
#define IDD_SpinField 101            // "Spin Field Properties"
#define IDD_PageColumns 102          // sheet page "Column Headers"
#define IDD_FontName 401             // "Font Name Properties"
#define IDD_Picture 501              // "Picture Properties"
#define IDD_Directory 601            // "Directory Properties"
#define IDD_Calendar 700             // "Calendar Properties"
#define IDD_CalendarDropDown 800     // "Calendar DropDown Properties"
#define IDD_Palette 900              // "Color Palette Properties"
#define IDD_PaletteDropDown 1000     // "Color Palette DropDown Properties"
#define IDD_Splitter 1200            // "Splitter Window Properties"
#define IDD_PageImages 1201          // sheet page "Images"
#define IDD_PageStyles 1202          // sheet page "Styles"
#define IDD_PageGeneral 1203         // sheet page "General" (list view)
#define IDD_PageSorting 1204         // sheet page "Sorting"
#define IDD_PageGeneralDropDown 1205 // sheet page "General" (list-view combo box)

// ---- Buttons every dialog has ----
#define IDC_Help 100                 // "&Help": neither closes nor changes anything

// ---- 700 and 800: the calendar ----
#define IDC_CalEnableButtons 701
#define IDC_CalEnableKeyboard 702
#define IDC_CalEtchedLook 703
#define IDC_CalShowGridlines 704
#define IDC_CalMultipleSelection 705 // 700 only
#define IDC_CalSelectExtra 706       // 700 only
#define IDC_CalSelectSpecial 707     // 700 only
#define IDC_CalShowFocus 708
#define IDC_CalShowExtra 709
#define IDC_CalShowSpecial 710
#define IDC_CalCurrentDate 711       // radio group: initial date is today
#define IDC_CalStaticDate 712        //   ... or the text of 713
#define IDC_CalStaticText 713
#define IDC_CalAlternateButtons 721
#define IDC_CalEditable 801          // 800 only
#define IDC_CalPicture 803           // 800 only, at most 256 characters

// ---- 101: the spin field ----
#define IDC_SpinMinimum 111
#define IDC_SpinMaximum 112
#define IDC_SpinIncrement 113
#define IDC_SpinAdjust 114

// ---- 401: font-name boxes ----
#define IDC_FontPrinter 411
#define IDC_FontScreen 412

// ---- 501: picture boxes ----
#define IDC_PicList 511
#define IDC_PicText 512
#define IDC_PicValue 513
#define IDC_PicFromFile 514          // radio group: where the picture comes from
#define IDC_PicFromLibrary 515
#define IDC_PicFromHost 516
#define IDC_PicFileName 517
#define IDC_PicResourceName 518
#define IDC_PicIcon 519              // icon format (else bitmap)
#define IDC_PicAdd 520
#define IDC_PicChange 521
#define IDC_PicDelete 522
#define IDC_PicUp 523
#define IDC_PicDown 524

// ---- 601: directory boxes ----
#define IDC_DirPath 611

// ---- 900 and 1000: palettes ----
#define IDC_PalColors 901
#define IDC_PalColorAdd 902
#define IDC_PalColorChange 903
#define IDC_PalColorDelete 904
#define IDC_PalColorClear 905
#define IDC_PalMenu 911
#define IDC_PalMenuText 912
#define IDC_PalMenuId 913
#define IDC_PalMenuAdd 914
#define IDC_PalMenuDelete 915
#define IDC_PalMenuClear 916
#define IDC_PalMRUEnabled 921
#define IDC_PalMRUMax 922
#define IDC_PalKeepSelection 923

// ---- 1200: the splitter ----
#define IDC_SplitHorizontal 1210     // radio group: orientation 0
#define IDC_SplitVertical 1211       //   ... 1
#define IDC_SplitDisplay 1212
#define IDC_SplitInvert 1213

// ---- List-view sheet pages ----
#define IDC_ColList 1021
#define IDC_ColText 1022
#define IDC_ColWidth 1023
#define IDC_ColAlign 1024            // drop-down list: Left, Right, Center
#define IDC_ColAdd 1025
#define IDC_ColChange 1026
#define IDC_ColDelete 1027
#define IDC_GenBackground 1031       // static: the colour or "Default"
#define IDC_GenBackgroundPick 1032
#define IDC_GenBackgroundDefault 1033
#define IDC_GenText 1034
#define IDC_GenTextPick 1035
#define IDC_GenTextDefault 1036
#define IDC_GenTextBk 1037
#define IDC_GenTextBkPick 1038
#define IDC_GenTextBkDefault 1039
#define IDC_GenLabelLimit 1040
#define IDC_GenEditable 1041         // 1205 only
#define IDC_GenPicture 1042          // 1205 only
#define IDC_ImgLarge 1051
#define IDC_ImgLargeFile 1052
#define IDC_ImgLargeAdd 1053
#define IDC_ImgLargeDelete 1054
#define IDC_ImgSmall 1055
#define IDC_ImgSmallFile 1056
#define IDC_ImgSmallAdd 1057
#define IDC_ImgSmallDelete 1058
#define IDC_SortCaseInsensitive 1061 // radio group: the sort mode
#define IDC_SortByteOrder 1062
#define IDC_StyIcon 1071             // radio group: the view (LVS_ICON .. LVS_LIST)
#define IDC_StyReport 1072
#define IDC_StySmallIcon 1073
#define IDC_StyList 1074
#define IDC_StySingleSel 1075
#define IDC_StyShowSelAlways 1076
#define IDC_StyNoLabelWrap 1077
#define IDC_StyAutoArrange 1078
#define IDC_StyEditLabels 1079
#define IDC_StyNoScroll 1080
#define IDC_StyNoColumnHeader 1081
#define IDC_StyNoSortHeader 1082
#define IDC_StyGridLines 1083        // extended styles
#define IDC_StyFullRowSelect 1084
#define IDC_StyHeaderDragDrop 1085
#define IDC_StyCheckBoxes 1086
