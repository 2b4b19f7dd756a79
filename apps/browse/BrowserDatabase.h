// SPDX-License-Identifier: MIT
// BrowserDatabase: the database the browser shows: the embedded sample (built on first use) or
// any driver URL, its tables, and the requests that bind the form to a table or a query. Every
// failure a user can cause is an exception whose message is one line fit to show.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace formwork::binding {
class MultiView;
class Request;
} // namespace formwork::binding

namespace formwork::browse {

class BrowserDatabase {
public:
    // Empty url: the sample in SampleDatabase::defaultFile(), built when missing (its size
    // follows SampleOptions::fromEnvironment()). A "sqlite:" file must already exist and be
    // readable: rt::FileNotFoundException "Database file not found: <path>" /
    // rt::IOException "Cannot read the database file: <path>"; a file that is no database fails
    // with SQLite's own message. A server that is down or refuses the login fails with the
    // driver's message (the password masked).
    static std::unique_ptr<BrowserDatabase> open(const std::string& url);
    ~BrowserDatabase();

    const std::shared_ptr<binding::MultiView>& getMultiView() const { return m_multiView; }
    // The URL as shown to the user (any password masked).
    std::string getURL() const;
    bool isSample() const { return m_sample; }
    // User tables and views by name.
    const std::vector<std::string>& getTables() const { return m_tables; }
    bool hasTable(const std::string& name) const;

    // All columns of a table, in key order when it has a key. IllegalArgumentException
    // "Unknown table: <name>" for a name the database does not hold.
    binding::Request tableRequest(const std::string& name) const;
    // The user's own SELECT; errors surface when the relation view runs it.
    binding::Request queryRequest(const std::string& sql) const;

private:
    BrowserDatabase() = default;
    std::shared_ptr<binding::MultiView> m_multiView;
    std::vector<std::string> m_tables;
    bool m_sample = false;
};

// The first line of an error message, for the browser's one-line reports.
std::string firstLine(const std::string& message);

} // namespace formwork::browse
