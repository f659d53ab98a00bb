/*
 * Decides when an SQL name needs quotes, and builds quoted, unquoted, split and joined forms of
 * user.table.column names. Every lead-byte test, dot search and name cleanup goes through the
 * caller's TextTools, so double-byte handling depends on those tools. quoteTable and quoteColumn
 * split the text with splitUserTable and splitTableColumn. They then pass the parts to
 * quoteIdentifier, which quotes each part through quotePart and quotesNeeded and joins the
 * non-empty parts with ".". singleByteTools supplies tools for text with no double-byte
 * characters.
 */
#include "names.h"

#include <algorithm>
#include <iterator>
#include <tuple>

namespace trx {

namespace {

// Only ASCII A to Z count, so a lower-case or accented first letter makes quotesNeeded return
// true.
bool isUpper(unsigned char c) { return c >= 'A' && c <= 'Z'; }
bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// Words that no server takes as a name unless quoted (the SQL standard's
// reserved words that PostgreSQL also reserves, sorted). Only these: a
// keyword that a server does take unquoted must stay unquoted, since on a
// server that folds names to lower case quoting it changes the name.
constexpr std::string_view kReservedWords[] = {
    "ALL", "ANALYSE", "ANALYZE", "AND", "ANY", "ARRAY", "AS", "ASC", "ASYMMETRIC", "AUTHORIZATION", "BINARY",
    "BOTH", "CASE", "CAST", "CHECK", "COLLATE", "COLLATION", "COLUMN", "CONCURRENTLY", "CONSTRAINT", "CREATE",
    "CROSS", "CURRENT_CATALOG", "CURRENT_DATE", "CURRENT_ROLE", "CURRENT_SCHEMA", "CURRENT_TIME",
    "CURRENT_TIMESTAMP", "CURRENT_USER", "DEFAULT", "DEFERRABLE", "DESC", "DISTINCT", "DO", "ELSE", "END",
    "EXCEPT", "FALSE", "FETCH", "FOR", "FOREIGN", "FREEZE", "FROM", "FULL", "GRANT", "GROUP", "HAVING", "ILIKE",
    "IN", "INITIALLY", "INNER", "INTERSECT", "INTO", "IS", "ISNULL", "JOIN", "LATERAL", "LEADING", "LEFT", "LIKE",
    "LIMIT", "LOCALTIME", "LOCALTIMESTAMP", "NATURAL", "NOT", "NOTNULL", "NULL", "OFFSET", "ON", "ONLY", "OR",
    "ORDER", "OUTER", "OVERLAPS", "PLACING", "PRIMARY", "REFERENCES", "RETURNING", "RIGHT", "SELECT",
    "SESSION_USER", "SIMILAR", "SOME", "SYMMETRIC", "TABLE", "TABLESAMPLE", "THEN", "TO", "TRAILING", "TRUE",
    "UNION", "UNIQUE", "USER", "USING", "VARIADIC", "VERBOSE", "WHEN", "WHERE", "WINDOW", "WITH"};

// binary_search finds a word only while kReservedWords stays sorted, and the comparison is
// case-sensitive.
bool isReservedWord(std::string_view id) {
  return std::binary_search(std::begin(kReservedWords), std::end(kReservedWords), id);
}

// A lead byte counts only when another byte follows it; a lead byte in the last position is
// ignored.
bool hasDoubleByte(std::string_view id, const TextTools& tools) {
  for (size_t i = 0; i < id.size(); ++i) {
    if (tools.isLeadByte(static_cast<unsigned char>(id[i])) && i + 1 < id.size()) return true;
  }
  return false;
}

// The part is returned as written when the brand forbids quoting it, has no quote character, the
// part is empty, or it already starts with the quote. For example, with '"' the part ORDER becomes
// "ORDER", while EMP stays EMP.
std::string quotePart(std::string_view part, bool allowed, const QuoteRules& rules, const TextTools& tools) {
  std::string out(part);
  if (!allowed || !rules.quote || part.empty() || part.front() == rules.quote) return out;
  if (!quotesNeeded(part, rules.doubleByteNeedsQuotes, tools)) return out;
  return std::string(1, rules.quote) + out + rules.quote;
}

// Empty parts are skipped, so a missing user gives TAB.COL rather than .TAB.COL.
void append(std::string& out, std::string_view part) {
  if (part.empty()) return;
  if (!out.empty()) out += '.';
  out += part;
}

// Position of the n-th (1-based) single-byte "." in text, or npos.
size_t nthDot(std::string_view text, int n, const TextTools& tools) {
  size_t from = 0;
  for (;;) {
    // Each search restarts just past the previous dot. For "a.b.c" with n=2, the first find
    // returns 1 and from becomes 2; the second find returns 1 within "b.c", so the result is 3.
    size_t at = tools.findChar(text.substr(from), '.');
    if (at == std::string_view::npos) return at;
    if (--n == 0) return from + at;
    from += at + 1;
  }
}

std::pair<std::string, std::string> splitAt(std::string_view text, size_t dot, const TextTools& tools) {
  // With no dot, the whole text becomes the second part and the first part is empty.
  if (dot == std::string_view::npos) return {std::string(), tools.cleanName(text)};
  return {tools.cleanName(text.substr(0, dot)), tools.cleanName(text.substr(dot + 1))};
}

} // namespace

bool quotesNeeded(std::string_view id, bool doubleByteNeedsQuotes, const TextTools& tools) {
  // Example: EMP_1 passes the character checks and is then looked up in the reserved list, Emp
  // fails at 'm', and 1X fails at its first byte.
  if (id.empty()) return false;
  if (doubleByteNeedsQuotes && hasDoubleByte(id, tools)) return true;
  if (!isUpper(static_cast<unsigned char>(id[0]))) return true;
  for (unsigned char c : id.substr(1)) {
    if (!isUpper(c) && !isDigit(c) && c != '_') return true;
  }
  return isReservedWord(id);
}

std::string quoteIdentifier(const QuoteRules& rules, std::string_view user, std::string_view table,
                            std::string_view column, const TextTools& tools) {
  std::string out;
  append(out, quotePart(user, rules.quoteUsers, rules, tools));
  append(out, quotePart(table, rules.quoteNames, rules, tools));
  append(out, quotePart(column, rules.quoteNames, rules, tools));
  return out;
}

std::string removeQuotes(std::string_view text, char quote, const TextTools& tools) {
  if (!quote) return std::string(text);
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // A lead byte and its trail byte are copied together, so a trail byte that equals the quote
    // character is kept.
    if (tools.isLeadByte(c) && i + 1 < text.size()) {
      out += text.substr(i, 2);
      ++i;
    } else if (text[i] != quote) {
      out += text[i];
    }
  }
  return out;
}

std::pair<std::string, std::string> splitUserTable(std::string_view text, const TextTools& tools) {
  return splitAt(text, nthDot(text, 1, tools), tools);
}

std::pair<std::string, std::string> splitTableColumn(std::string_view text, const TextTools& tools) {
  // With two dots, everything before the second dot is the table part: "u.t.c" splits into "u.t"
  // and "c".
  size_t second = nthDot(text, 2, tools);
  return splitAt(text, second != std::string_view::npos ? second : nthDot(text, 1, tools), tools);
}

std::string concatUserTable(std::string_view user, std::string_view table, const TextTools& tools) {
  std::string ownUser(user);
  std::string ownTable(table);
  // A dotted table brings its own user, which replaces the given one: ("a", "b.t") yields "b.t".
  if (nthDot(table, 1, tools) != std::string_view::npos) std::tie(ownUser, ownTable) = splitUserTable(table, tools);
  if (ownUser.empty()) return ownTable;
  return ownUser + "." + ownTable;
}

std::string quoteTable(const QuoteRules& rules, std::string_view text, const TextTools& tools) {
  auto [user, table] = splitUserTable(text, tools);
  return quoteIdentifier(rules, user, table, {}, tools);
}

std::string quoteColumn(const QuoteRules& rules, std::string_view text, const TextTools& tools) {
  auto [tablePart, column] = splitTableColumn(text, tools);
  // The table part is split again, so "u.t.c" gives user u, table t and column c.
  auto [user, table] = splitUserTable(tablePart, tools);
  return quoteIdentifier(rules, user, table, column, tools);
}

namespace {

// No byte starts a double-byte character, so every character is one byte.
bool noLeadBytes(unsigned char) { return false; }

size_t findByte(std::string_view text, char ch) { return text.find(ch); }

// Leading blanks are dropped because pendingBlank stays false while out is empty. Trailing blanks
// are dropped because a pending blank is written only before a later character. For example, " a
// \t b " becomes "a b".
std::string cleanBlanks(std::string_view name) {
  std::string out;
  bool pendingBlank = false;
  for (char c : name) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      pendingBlank = !out.empty();
      continue;
    }
    if (pendingBlank) out += ' ';
    pendingBlank = false;
    out += c;
  }
  return out;
}

} // namespace

const TextTools& singleByteTools() {
  // The tools are built once, on the first call, and the same instance is returned to every
  // caller.
  static const TextTools tools{noLeadBytes, findByte, cleanBlanks};
  return tools;
}

} // namespace trx
