// Resource identifiers of gridwin.dll. The numbers are part of the
// library's contract: hosts load these by number.
#pragma once

#define IDI_TABLE 10001

#define IDC_COLSIZE 10001
#define IDC_EDITBEAM 10002
#define IDC_COLMOVE 10005
#define IDC_HDRSIZE 10006
#define IDC_SPLIT 10007
#define IDC_SPLITDRAG 10008
#define IDC_ROWSIZE 10009
#define IDC_DATACELL 10010
#define IDC_ROWSELECT 10011

#define IDB_PATTERN 10001
#define IDB_DROPDOWN 10002
#define IDB_CHECK 10003

// The cell-type definition dialogs and their messages.
#define IDD_RADIOGROUP 10000
#define IDD_CHECKBOX 10001
#define IDS_NEEDVALUE 10001
#define IDS_NOMEMORY 10002
#define IDS_NOWINDOW 10003
#define IDS_NEEDBUTTON 10004
#define IDS_DUPLICATE 10005
#define IDS_SAVEBUTTON 10006
#define IDS_OF 10007
#define IDS_ROW 10008

// Controls of "Define Check Box".
#define IDC_CB_COLUMN 10003
#define IDC_CB_LABEL 10005
#define IDC_CB_ON 10007
#define IDC_CB_OFF 10009
#define IDC_CB_IGNORECASE 10010
#define IDC_CB_LINE 10011

// Controls of "Define Radio Button Group".
#define IDC_RG_COLUMN 10002
#define IDC_RG_GROUP 10004
#define IDC_RG_VALUE 10006
#define IDC_RG_LABEL 10008
#define IDC_RG_NEW 10009
#define IDC_RG_APPLY 10010
#define IDC_RG_DELETE 10011
#define IDC_RG_DEFAULT 10012
#define IDC_RG_LIST 10013
#define IDC_RG_IGNORECASE 10014
#define IDC_RG_LINE1 10015
#define IDC_RG_LINE2 10016
