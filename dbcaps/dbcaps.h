/* dbcaps.dll: what each database server brand can do.
 *
 * Every function is __stdcall with 32-bit arguments and is exported by its
 * plain name; SrvCapQueryServerBool, SrvCapQueryServerInt and
 * SrvCapQueryServerStr are also fixed at ordinals 2, 3 and 4.
 *
 * The SrvCap... family takes a cursor of the SQL client (dbclient.dll) and
 * answers for the cursor's brand, registering the cursor on first use. The
 * SrvCapB... family takes a brand type (1-149) and answers while the brand
 * is registered with SrvCapBRegister. Pointers into the library's tables
 * stay valid while the brand's context lives (until its last release).
 *
 * Profile: "DCC.INI" beside odbbridge32.dll overrides and extends the
 * built-in values per server product (see docs/dbcaps.md).
 */
#ifndef DBCAPS_H
#define DBCAPS_H

#ifdef __cplusplus
extern "C" {
#endif

#define SRVCAP_BRAND_ODBC_GENERIC 31  /* generic ODBC entry: any driver not recognised */
#define SRVCAP_FLAG_COUNT 59          /* capability flags 0-58 */
#define SRVCAP_NUMBER_COUNT 12        /* capability numbers 0-11 */
#define SRVCAP_STRING_COUNT 23        /* server strings 0-22 */
#define SRVCAP_STRING_SIZE 50         /* buffer of SrvCapQueryServerStr / SrvCapBQueryServerStr */
#define SRVCAP_FUNCTION_SIZE 80       /* buffer of SrvCapQueryFunctionStr / ...ParmKeywordStr */
#define SRVCAP_CATALOG_TYPE_SIZE 40   /* buffer of SrvCapBCatalogColumnType */
#define SRVCAP_SYSTEM_TABLE_COUNT 14

/* Server strings with a meaning callers rely on. */
#define SRVCAP_STR_VERSION_RANGE 11   /* "Minimum Maximum Backend Version" */
#define SRVCAP_STR_SERVER_NAME 12     /* "Server Name" */
#define SRVCAP_STR_ROW_ID 15          /* "Row ID" */
#define SRVCAP_STR_QUOTE_CHAR 22      /* "Identifier Quote Character" ("" = never quotes) */

/* Capability numbers with a meaning callers rely on. */
#define SRVCAP_NUM_COLUMN_TYPES 4     /* "Number Of Column Types" */
#define SRVCAP_NUM_TABLE_NAME_CASE 5  /* 0 upper, 1 lower, 2 mixed */
#define SRVCAP_NUM_OPTIONAL_PARMS 6   /* entries of the SQL parameter list */

/* Host column type codes ("Matching Tormel Column Type"). */
#define SRVCAP_HOST_STRING 1
#define SRVCAP_HOST_LONG_STRING 2
#define SRVCAP_HOST_DATETIME 3
#define SRVCAP_HOST_DATE 4
#define SRVCAP_HOST_TIME 5
#define SRVCAP_HOST_NUMBER 6
#define SRVCAP_HOST_BINARY 7
#define SRVCAP_HOST_BOOLEAN 8

/* "Precision" and "Scale" of a column type. */
#define SRVCAP_NOT_ALLOWED 0
#define SRVCAP_REQUIRED 1
#define SRVCAP_OPTIONAL 2

#pragma pack(push, 1)

/* A column type record (186 bytes), field names as in DCC.INI. */
typedef struct SrvCapColumnType {
  char columnName[40];        /* "Column Name" */
  char catalogType[40];       /* "Catalog Column Type" */
  char createStatement[50];   /* "Statement to Create Column" (%d precision, %d scale) */
  int hostType;               /* "Matching Tormel Column Type" (SRVCAP_HOST_...) */
  int maxPrecision;           /* "Maximum Precision" */
  int precision;              /* "Precision" (SRVCAP_REQUIRED, ...) */
  int scale;                  /* "Scale" */
  int maxScale;               /* "Maximum Scale" */
  int alternateType;          /* "Alternate Column Type" */
  int nullable;               /* "Can this Column be NULL?" */
  char longDescriptor[20];    /* "Alternate Long Column Descriptor" */
  int nullInDdl;              /* "Can NULL be specified in DDL?" */
  int uniqueIndex;            /* "Can unique index be specified" */
} SrvCapColumnType;

/* An entry of a brand's SQL parameter list (528 bytes). */
typedef struct SrvCapSqlParam {
  unsigned short code;        /* parameter code of the SQL client */
  char name[252];
  int defaultValue;           /* at offset 254 */
  char description[270];
} SrvCapSqlParam;

#pragma pack(pop)

/* By cursor. Unrecognised brands give -1 (Bool, Int, Str). */
int __stdcall SrvCapRegisterCursor(unsigned cursor);  /* brand type, 0 when undetermined */
int __stdcall SrvCapFreeCursor(unsigned cursor);      /* 1 released, 0 nothing registered */
int __stdcall SrvCapQueryServerBool(unsigned cursor, int flagIndex);
int __stdcall SrvCapQueryServerInt(unsigned cursor, int numberIndex);
int __stdcall SrvCapQueryServerStr(unsigned cursor, int stringIndex, char* buffer);
int __stdcall SrvCapQueryFunctionStr(unsigned cursor, int index, char* buffer);
int __stdcall SrvCapQueryParmKeywordStr(unsigned cursor, int index, char* buffer);
const SrvCapSqlParam* __stdcall SrvCapQuerySQLParamList(unsigned cursor);
int __stdcall SrvCapQuerySupportedServers(unsigned cursor);
char* __stdcall SrvCapQuerySystemTables(char* buffer, int* count);
const SrvCapColumnType* __stdcall SrvCapQueryColTypeInfo(unsigned cursor);
const SrvCapColumnType* __stdcall SrvCapColTypeInfoForType(unsigned cursor, int hostType);
const SrvCapColumnType* __stdcall SrvCapColTypeInfoForServerType(unsigned cursor, const char* typeName);

/* By brand type. Types outside 1-149 give -1, unregistered brands -2. */
int __stdcall SrvCapBRegister(int brandType);
int __stdcall SrvCapBFree(int brandType);
int __stdcall SrvCapBQueryServerBool(int brandType, int flagIndex);
int __stdcall SrvCapBQueryServerInt(int brandType, int numberIndex);
int __stdcall SrvCapBQueryServerStr(int brandType, int stringIndex, char* buffer);
const SrvCapColumnType* __stdcall SrvCapBQueryColTypeInfo(int brandType);
int __stdcall SrvCapBColTypeInfoForType(int brandType, int hostType, SrvCapColumnType* record);
int __stdcall SrvCapBColTypeInfoForServerType(int brandType, const char* typeName, SrvCapColumnType* record);
int __stdcall SrvCapBColTypeInfoForIndex(int brandType, int index, SrvCapColumnType* record);
int __stdcall SrvCapBCatalogColumnType(int brandType, const char* columnName, char* catalogType);
/* Tab-led lists: "\t1\t2..." and "\tVeldra\tDB2..." */
int __stdcall SrvCapBEnumBrands(char* typeList, char* nameList);

#ifdef __cplusplus
}
#endif

#endif /* DBCAPS_H */
