// SPDX-License-Identifier: MIT
// BrowserDatabase: connecting (sample, SQLite file or server) and listing what can be shown.
#include "browse/BrowserDatabase.h"

#include "binding/ConnectionInfo.h"
#include "binding/MultiView.h"
#include "binding/Request.h"
#include "browse/SampleDatabase.h"
#include "rt/Exception.h"
#include "sql/Connection.h"
#include "sql/DatabaseMetaData.h"
#include "sql/SQLException.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <system_error>

using namespace formwork;

namespace formwork::browse {
namespace {

namespace fs = std::filesystem;

std::string_view stripJdbc(std::string_view url) {
    if (url.rfind("jdbc:", 0) == 0)
        url.remove_prefix(5);
    return url;
}

// The file named by a "sqlite:" URL, or empty for any other database.
std::string sqliteFile(std::string_view url) {
    std::string_view rest = stripJdbc(url);
    if (rest.rfind("sqlite:", 0) != 0)
        return {};
    std::string path(rest.substr(7));
    if (path == ":memory:" || path.rfind("file:", 0) == 0)
        return {};
    return path;
}

// What the user names with --db: a driver URL as it is, and a plain path or a file: URL as the
// SQLite file it names.
std::string driverUrl(const std::string& target) {
    if (target.rfind("file:", 0) == 0) {
        std::string path = target.substr(5);
        if (path.rfind("//", 0) == 0)
            path = path.substr(2); // file:///data/x.db names /data/x.db
        return "sqlite:" + path;
    }
    const size_t colon = target.find(':');
    const size_t slash = target.find('/');
    const bool scheme =
        colon != std::string::npos && colon > 0 && (slash == std::string::npos || colon < slash);
    return scheme ? target : "sqlite:" + target;
}

// SQLite would quietly create a database where the user mistyped a path, so the file is checked
// before the driver sees it.
void checkSqliteFile(const std::string& path) {
    if (path.empty())
        return;
    std::error_code ec;
    auto status = fs::status(path, ec);
    if (!fs::exists(status))
        throw rt::FileNotFoundException("Database file not found: " + path);
    if (fs::is_directory(status))
        throw rt::IOException("The database path is a folder, not a file: " + path);
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw rt::IOException("Cannot read the database file: " + path);
}

} // namespace

std::string firstLine(const std::string& message) {
    std::string line = message.substr(0, message.find('\n'));
    while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
        line.pop_back();
    return line.empty() ? message : line;
}

BrowserDatabase::~BrowserDatabase() = default;

std::unique_ptr<BrowserDatabase> BrowserDatabase::open(const std::string& url) {
    std::unique_ptr<BrowserDatabase> db(new BrowserDatabase());
    std::string target = url;
    std::string file;
    if (target.empty()) {
        fs::path file = SampleDatabase::defaultFile();
        SampleDatabase::ensure(file, SampleOptions::fromEnvironment());
        target = SampleDatabase::url(file);
        db->m_sample = true;
    } else {
        target = driverUrl(target);
        file = sqliteFile(target);
        checkSqliteFile(file);
    }
    binding::ConnectionInfo info(target);
    std::vector<sql::TableDescription> tables;
    try {
        db->m_multiView = binding::MultiView::connect(info);
        tables = db->m_multiView->getConnection().getMetaData().getTables();
    } catch (const sql::SQLException& e) {
        // SQLite opens any file and only finds out on the first read that it holds no database.
        if (file.empty())
            throw;
        throw rt::IOException("Cannot read the database file " + file + ": " +
                              firstLine(e.getMessage()));
    }
    // Tables of other schemas would need qualified names the form's requests do not make.
    for (const sql::TableDescription& t : tables) {
        if (t.schema.empty() || t.schema == "public")
            db->m_tables.push_back(t.name);
    }
    if (db->m_sample) {
        // The sample's own order reads better than the alphabet: customers first.
        std::vector<std::string> ordered;
        for (std::string_view t : SampleDatabase::tables())
            if (db->hasTable(std::string(t)))
                ordered.emplace_back(t);
        for (const std::string& t : db->m_tables)
            if (std::find(ordered.begin(), ordered.end(), t) == ordered.end())
                ordered.push_back(t);
        db->m_tables = std::move(ordered);
    }
    return db;
}

std::string BrowserDatabase::getURL() const {
    return m_multiView->getURL();
}

bool BrowserDatabase::hasTable(const std::string& name) const {
    return std::find(m_tables.begin(), m_tables.end(), name) != m_tables.end();
}

binding::Request BrowserDatabase::tableRequest(const std::string& name) const {
    if (!hasTable(name))
        throw rt::IllegalArgumentException("Unknown table: " + name);
    sql::Connection& c = m_multiView->getConnection();
    binding::Request r = binding::Request::forTable(m_multiView, name);
    std::string order;
    for (const std::string& key : c.getMetaData().getPrimaryKeys(name))
        order += (order.empty() ? "" : ", ") + c.quoteIdentifier(key);
    if (!order.empty())
        r.setOrderBy(order);
    return r;
}

binding::Request BrowserDatabase::queryRequest(const std::string& sql) const {
    // A query is shown and run again on each Retrieve: only one that reads rows is taken.
    {
        std::lock_guard<binding::MultiView> lock(*m_multiView);
        m_multiView->getConnection().checkReadsOnly(sql);
    }
    return binding::Request(m_multiView, sql);
}

} // namespace formwork::browse
