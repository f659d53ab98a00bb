/*
 * Turns a connect text into a ConnectText and back into an ODBC connection string. splitItems cuts
 * the text at ";" outside braces, and parseConnectText trims each item. The first item alone may
 * be "pg:..." (expanded by postgresItems) or an item without "=" (the short form's database file).
 * "RPADM=" is taken out anywhere, and every other item is kept in order for the driver.
 * driverConnectString puts the short form's SQLite items in front of the kept items, and
 * sqliteDatabaseName and attachStatement shape a path for SQLite.
 */
#include "connecttext.h"

#include <cctype>

namespace dbc {

namespace {

std::string trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

// Both texts must end together: "rpadm" equals "RPADM", but "RPADMX" does not.
bool equalsNoCase(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  return i == a.size() && !b[i];
}

// Splits at ";" outside ODBC braces ("PWD={a;b}", "}}" inside braces is a
// brace). nullopt for an unclosed brace.
std::optional<std::vector<std::string>> splitItems(const std::string& text) {
  std::vector<std::string> items;
  std::string item;
  bool inBraces = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inBraces) {
      item += c;
      if (c == '}') {
        // A doubled "}" keeps both characters in the item and stays in braces, so "PWD={a}}b};X=1"
        // gives the items "PWD={a}}b}" and "X=1".
        if (i + 1 < text.size() && text[i + 1] == '}') item += text[++i];
        else inBraces = false;
      }
    } else if (c == ';') {
      items.push_back(item);
      item.clear();
    } else {
      // A brace opens a quoted value only right after "=" (blanks ignored), so a "{" elsewhere is
      // an ordinary character.
      if (c == '{' && trim(item).size() && trim(item).back() == '=') inBraces = true;
      item += c;
    }
  }
  if (inBraces) return std::nullopt;
  // The last item is kept even when empty, so "a;" yields "a" and "".
  items.push_back(item);
  return items;
}

bool startsWithNoCase(const std::string& s, const char* prefix) {
  size_t n = std::char_traits<char>::length(prefix);
  return s.size() >= n && equalsNoCase(s.substr(0, n), prefix);
}

// A value of the PostgreSQL form goes into the driver's connect string as it
// is, so it may not hold what would end or open an item there.
bool plainValue(const std::string& v) {
  // Blanks and control bytes are rejected (every byte up to ' '), and so is an empty value.
  for (unsigned char c : v)
    if (c <= ' ' || c == ';' || c == '{' || c == '}' || c == '=' || c == '@' || c == '/' || c == ':') return false;
  return !v.empty();
}

// "pg:[user@]host[:port]/database" as the PostgreSQL driver's items.
std::optional<std::vector<std::string>> postgresItems(const std::string& item) {
  // Drops the three characters of "pg:", whatever their case.
  std::string rest = item.substr(3);
  size_t slash = rest.find('/');
  if (slash == std::string::npos) return std::nullopt;
  std::string server = rest.substr(0, slash), database = rest.substr(slash + 1), user, port = "5432";
  // Only the first "@" splits off the user; the rest must then be "host[:port]".
  if (size_t at = server.find('@'); at != std::string::npos) {
    user = server.substr(0, at);
    server = server.substr(at + 1);
    if (!plainValue(user)) return std::nullopt;
  }
  if (size_t colon = server.find(':'); colon != std::string::npos) {
    port = server.substr(colon + 1);
    server = server.substr(0, colon);
    // At most five digits keeps std::stoi from overflowing, and the range check then rejects, for
    // example, "99999" and "0".
    if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos ||
        std::stoi(port) < 1 || std::stoi(port) > 65535)
      return std::nullopt;
  }
  if (!plainValue(server) || !plainValue(database)) return std::nullopt;
  std::vector<std::string> items = {std::string("DRIVER={") + kPostgresDriver + "}", "SERVER=" + server,
                                    "PORT=" + port, "DATABASE=" + database};
  if (!user.empty()) items.push_back("UID=" + user);
  return items;
}

} // namespace

std::optional<ConnectText> parseConnectText(const std::string& text) {
  // The length limit is checked before splitting.
  if (text.size() > kMaxConnectText) return std::nullopt;
  auto items = splitItems(text);
  if (!items) return std::nullopt;
  ConnectText result;
  bool first = true;
  for (const std::string& raw : *items) {
    std::string item = trim(raw);
    size_t eq = item.find('=');
    // An empty first item has no "=", so an empty text becomes the short form with databaseFile
    // "", the default database.
    if (first) {
      first = false;
      if (startsWithNoCase(item, "pg:")) {
        auto items = postgresItems(item);
        if (!items) return std::nullopt;
        result.driverItems = *items;
        continue;
      }
      if (eq == std::string::npos) {
        result.shortForm = true;
        result.databaseFile = item;
        continue;
      }
    }
    // Empty items after the first, such as the trailing one of "a;", are dropped.
    if (item.empty()) continue;
    if (eq == std::string::npos) return std::nullopt;
    // The key is compared after trimming, so " rpadm = x.db " is accepted with the file "x.db".
    if (equalsNoCase(trim(item.substr(0, eq)), "RPADM")) {
      result.rpadmFile = trim(item.substr(eq + 1));
      if (result.rpadmFile.empty()) return std::nullopt;
      continue;
    }
    result.driverItems.push_back(item);
  }
  // An ODBC-form text whose only item is "RPADM=..." leaves nothing for the driver and is refused.
  if (!result.shortForm && result.driverItems.empty()) return std::nullopt;
  return result;
}

std::string driverConnectString(const ConnectText& c, const std::string& sqliteDriver,
                                const std::string& databasePath) {
  std::string s;
  if (c.shortForm) s = "DRIVER={" + sqliteDriver + "};Database=" + databasePath;
  for (const std::string& item : c.driverItems) {
    if (!s.empty()) s += ';';
    s += item;
  }
  return s;
}

std::string sqliteDatabaseName(const std::string& unixPath) {
  // "%", "?" and "#" are not plain because they mean something in a URI. A space counts as plain
  // for the check but is encoded in the URI.
  auto plain = [](unsigned char c) { return c >= 0x20 && c < 0x7F && c != '%' && c != '?' && c != '#'; };
  bool ascii = true;
  for (char c : unixPath) ascii = ascii && plain(static_cast<unsigned char>(c));
  if (ascii) return unixPath;
  static const char hex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (char ch : unixPath) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (plain(c) && c != ' ') {
      uri += ch;
    } else {
      uri += '%';
      // Each other byte becomes "%" and two upper-case hex digits: 0xC3 gives "%C3" and a space
      // gives "%20".
      uri += hex[c >> 4];
      uri += hex[c & 15];
    }
  }
  return uri;
}

std::string attachStatement(const std::string& path) {
  std::string quoted;
  for (char c : path) {
    quoted += c;
    // Doubling single quotes keeps the path inside the SQL literal: "/tmp/it's.db" becomes
    // '/tmp/it''s.db'.
    if (c == '\'') quoted += '\'';
  }
  return "ATTACH DATABASE '" + quoted + "' AS RPADM";
}

} // namespace dbc
