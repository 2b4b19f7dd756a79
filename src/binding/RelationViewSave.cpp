// SPDX-License-Identifier: MIT
// RelationView (3 of 3): saving and restarting. A save writes every changed, new and deleted
// record of every view of the multi-view in one transaction with bound parameters. Updates and
// deletes are keyed by the table's primary key (or SQLite's rowid) and by the original values
// of the table's columns, compared null-safely, so a row someone else changed since it was read
// matches nothing; that, like any failure, rolls everything back and keeps every edit.
#include "binding/AfterSaveException.h"
#include "binding/Messages.h"
#include "binding/MultiView.h"
#include "binding/RelationView.h"
#include "binding/TriggerUIEvent.h"
#include "rt/StringUtil.h"
#include "sql/CellText.h"
#include "sql/Connection.h"
#include "sql/DatabaseMetaData.h"
#include "sql/PreparedStatement.h"
#include "sql/ResultSet.h"
#include "sql/SQLException.h"
#include "sql/Statement.h"
#include "sql/Transaction.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

namespace formwork::binding {

// Saves run in three steps: planSave turns the flagged records into SQL with parameters, runSave
// executes it inside the caller's transaction, and applySave brings the row store in line once the
// commit is through. A throw in the first two steps therefore leaves rows and flags as they were.
// Plans refer to records by number, so no row may be inserted or erased between planning and
// applying. saveMultiView takes all views through these steps together, saveCurrentRecord a single
// record; restartMultiView resets the masters first and then the details that depend on them.
struct RelationView::SaveStatement {
    enum class Op { Insert, Update, Delete };
    size_t record = 0; // 1-based
    Op op = Op::Update;
    std::string sql;
    std::vector<rt::Value> parameters;
    // Filled by an insert: the table's values of the new row per view column, and its rowid.
    std::vector<std::optional<std::string>> returned;
    // Tells a column the insert did not hand back (false) from one handed back as NULL (true, with
    // nullopt in returned).
    std::vector<bool> hasReturned;
    std::optional<std::string> rowid;
};

struct RelationView::SavePlan {
    std::vector<SaveStatement> statements;
    std::vector<size_t> cleaned; // modified records whose values are their originals again
    std::vector<size_t> dropped; // new records that never reach the table
    // Set by applySave for afterSave: the current record went and none is left in memory, and
    // records were removed so the details must follow.
    bool fetchFirst = false;
    bool requery = false;
    // A plan without statements can still hold work for applySave, so all three lists count.
    bool empty() const { return statements.empty() && cleaned.empty() && dropped.empty(); }
};

namespace {

// Two nulls are equal whatever their bytes; null and empty text differ.
bool sameCell(const RowStore::Cell& a, const RowStore::Cell& b) {
    return a.null == b.null && (a.null || a.bytes == b.bytes);
}

} // namespace

rt::Value RelationView::parameterFor(int column, const RowStore::Cell& c) const {
    if (c.null)
        return rt::Value();
    const ColumnInfo& info = m_columns[static_cast<size_t>(column - 1)];
    if (info.kind == Kind::Binary)
        return rt::Value(rt::Bytes(c.bytes.begin(), c.bytes.end()));
    if (!m_multiView->isSQLite()) {
        // Untyped text: the server reads it as the column's own type, exactly as it printed it.
        return rt::Value(c.bytes);
    }
    try {
        if (info.kind == Kind::Numeric) {
            // "12" is bound as an integer, "1.5" and "1e3" as doubles. The integer path matters
            // for large keys: 9007199254740993 would be rounded as a double and miss its row.
            std::string_view t = rt::trimView(c.bytes);
            if (!t.empty() && t.find_first_of(".eE") == std::string_view::npos)
                return rt::Value(sql::detail::parseLong(t));
            return rt::Value(sql::detail::parseDouble(t));
        }
        if (info.kind == Kind::Bool)
            return rt::Value(sql::detail::parseBoolean(c.bytes));
    } catch (const sql::SQLException&) {
    }
    // Also reached when the text does not parse as the column's kind: it is then bound as it
    // stands instead of failing the save.
    return rt::Value(c.bytes);
}

void RelationView::findKeyColumns() {
    if (!m_keyColumns.empty() || m_rowidColumn || m_updateTable.empty())
        return;
    std::vector<int> tableColumns;
    std::string schema;
    for (int c = 1; c <= m_meta.getColumnCount(); ++c) {
        const auto& m = m_meta.column(c);
        if (rt::equalsIgnoreCase(m.tableName, m_updateTable)) {
            tableColumns.push_back(c);
            if (schema.empty())
                schema = m.schemaName;
        }
    }
    sql::Connection& conn = m_multiView->getConnection();
    for (const auto& key : conn.getMetaData().getPrimaryKeys(m_updateTable, schema)) {
        auto it = std::find_if(tableColumns.begin(), tableColumns.end(), [&](int c) {
            return rt::equalsIgnoreCase(m_meta.getColumnName(c), key);
        });
        if (it == tableColumns.end()) {
            m_keyColumns.clear(); // the key is not read: the original values alone identify
            return;
        }
        m_keyColumns.push_back(*it);
    }
}

RelationView::SavePlan RelationView::planSave(size_t onlyRecord) {
    SavePlan plan;
    std::vector<size_t> changed;
    for (size_t at = 0; at < m_rows.size(); ++at) {
        const size_t i = recordOfSlot(at);
        if (onlyRecord && i != onlyRecord)
            continue;
        std::uint8_t s = m_rows.state(at);
        if (s & RowStore::NEW) {
            if ((s & RowStore::DELETED) || !(s & RowStore::MODIFIED))
                plan.dropped.push_back(i);
            else
                changed.push_back(i);
        } else if (s & (RowStore::MODIFIED | RowStore::DELETED)) {
            changed.push_back(i);
        }
    }
    if (m_keyed) {
        // Slots are in no particular order there; statements go in record order.
        std::sort(changed.begin(), changed.end());
        std::sort(plan.dropped.begin(), plan.dropped.end());
    }
    if (changed.empty())
        return plan;
    if (m_updateTable.empty())
        throw sql::SQLException(toString() + " cannot be saved: its columns belong to no table",
                                "42501");

    int n = m_meta.getColumnCount();
    std::vector<int> tableColumns;
    std::string schema;
    for (int c = 1; c <= n; ++c) {
        const auto& m = m_meta.column(c);
        if (rt::equalsIgnoreCase(m.tableName, m_updateTable)) {
            tableColumns.push_back(c);
            if (schema.empty())
                schema = m.schemaName;
        }
    }
    findKeyColumns();
    std::string table = quoted(m_updateTable);
    if (!schema.empty() && !m_multiView->isSQLite())
        table = quoted(schema) + "." + table;
    const char* isSame = m_multiView->isSQLite() ? " IS ?" : " IS NOT DISTINCT FROM ?";

    std::vector<RowStore::Cell> current, original;
    auto where = [&](SaveStatement& st) {
        std::string w;
        auto add = [&](const std::string& cond) { w += (w.empty() ? "" : " AND ") + cond; };
        if (m_rowidColumn) {
            const RowStore::Cell& id = original[m_columns.size()];
            add("rowid = ?");
            st.parameters.push_back(rt::Value(sql::detail::parseLong(id.bytes)));
        }
        for (int c : tableColumns) {
            const RowStore::Cell& o = original[static_cast<size_t>(c - 1)];
            bool key = std::find(m_keyColumns.begin(), m_keyColumns.end(), c) != m_keyColumns.end();
            if (!key && !m_columns[static_cast<size_t>(c - 1)].comparable)
                continue;
            std::string name = quoted(m_meta.getColumnName(c));
            if (o.null) {
                add(name + " IS NULL");
                continue;
            }
            Kind kind = m_columns[static_cast<size_t>(c - 1)].kind;
            if (!key && m_multiView->isSQLite() && (kind == Kind::Numeric || kind == Kind::Bool)) {
                // SQLite prints reals with 15 digits: a value read is matched by its printed
                // text, a value written by its number.
                add("(" + name + " IS ? OR CAST(" + name + " AS TEXT) IS ?)");
                st.parameters.push_back(parameterFor(c, o));
                st.parameters.push_back(rt::Value(o.bytes));
                continue;
            }
            add(name + (key ? " = ?" : isSame));
            st.parameters.push_back(parameterFor(c, o));
        }
        if (w.empty())
            throw sql::SQLException(toString() + " cannot identify record " +
                                        std::to_string(st.record) + " of table " + m_updateTable,
                                    "42501");
        st.sql += " WHERE " + w;
    };

    for (size_t i : changed) {
        std::uint8_t s = m_rows.state(slot(i));
        m_rows.decode(slot(i), current);
        m_rows.decodeOriginal(slot(i), original);
        SaveStatement st;
        st.record = i;
        if (s & RowStore::NEW) {
            st.op = SaveStatement::Op::Insert;
            std::string names, marks;
            for (int c : tableColumns) {
                const RowStore::Cell& v = current[static_cast<size_t>(c - 1)];
                if (v.null)
                    continue; // the column's default applies
                names += (names.empty() ? "" : ", ") + quoted(m_meta.getColumnName(c));
                marks += marks.empty() ? "?" : ", ?";
                st.parameters.push_back(parameterFor(c, v));
            }
            st.sql = names.empty()
                         ? "INSERT INTO " + table + " DEFAULT VALUES"
                         : "INSERT INTO " + table + " (" + names + ") VALUES (" + marks + ")";
        } else if (s & RowStore::DELETED) {
            st.op = SaveStatement::Op::Delete;
            st.sql = "DELETE FROM " + table;
            where(st);
        } else {
            st.op = SaveStatement::Op::Update;
            std::string set;
            for (int c : tableColumns) {
                const RowStore::Cell& v = current[static_cast<size_t>(c - 1)];
                if (sameCell(v, original[static_cast<size_t>(c - 1)]))
                    continue;
                set += (set.empty() ? "" : ", ") + quoted(m_meta.getColumnName(c)) + " = ?";
                st.parameters.push_back(parameterFor(c, v));
            }
            if (set.empty()) {
                plan.cleaned.push_back(i);
                continue;
            }
            st.sql = "UPDATE " + table + " SET " + set;
            where(st);
        }
        plan.statements.push_back(std::move(st));
    }
    return plan;
}

void RelationView::runSave(SavePlan& plan, bool deletes) {
    sql::Connection& conn = m_multiView->getConnection();
    for (SaveStatement& st : plan.statements) {
        if ((st.op == SaveStatement::Op::Delete) != deletes)
            continue;
        m_multiView->checkCancelled();
        bool insert = st.op == SaveStatement::Op::Insert;
        // Inserts and updates read back what the database made of the row (defaults, columns
        // set by triggers), so the view shows what it holds.
        bool readBack = st.op != SaveStatement::Op::Delete;
        auto ps = readBack ? conn.prepareStatement(st.sql, sql::Statement::RETURN_GENERATED_KEYS)
                           : conn.prepareStatement(st.sql);
        for (size_t p = 0; p < st.parameters.size(); ++p)
            ps->setObject(static_cast<int>(p) + 1, st.parameters[p]);
        int affected = ps->executeUpdate();
        if (!insert && affected == 0) {
            sql::SQLException e("Record " + std::to_string(st.record) + " of " + toString() +
                                    " was changed or deleted by another user since it was read; "
                                    "nothing was saved",
                                "40001");
            e.setSQL(st.sql);
            throw e;
        }
        if (!insert && affected > 1) {
            sql::SQLException e("Saving record " + std::to_string(st.record) + " of " + toString() +
                                    " would change " + std::to_string(affected) +
                                    " rows of table " + m_updateTable + "; nothing was saved",
                                "21000");
            e.setSQL(st.sql);
            throw e;
        }
        if (!readBack)
            continue;
        st.returned.assign(m_columns.size(), std::nullopt);
        st.hasReturned.assign(m_columns.size(), false);
        auto keys = ps->getGeneratedKeys();
        if (keys && keys->next()) {
            const sql::ResultSetMetaData& km = keys->getMetaData();
            for (size_t j = 0; j < m_columns.size(); ++j) {
                int c = static_cast<int>(j) + 1;
                if (!rt::equalsIgnoreCase(m_meta.column(c).tableName, m_updateTable))
                    continue;
                int k = 0;
                for (int i = 1; i <= km.getColumnCount(); ++i) {
                    if (rt::equalsIgnoreCase(km.getColumnLabel(i), m_meta.getColumnName(c))) {
                        k = i;
                        break;
                    }
                }
                if (k == 0)
                    continue;
                Kind kind = m_columns[j].kind;
                std::optional<std::string> text;
                if (kind == Kind::Binary) {
                    rt::Bytes b = keys->getBytes(k);
                    if (!keys->wasNull())
                        text = std::string(b.begin(), b.end());
                } else {
                    std::string_view t = keys->getStringView(k);
                    if (!keys->wasNull())
                        text = std::string(t);
                }
                st.returned[j] = std::move(text);
                st.hasReturned[j] = true;
            }
        }
        if (insert && m_rowidColumn) {
            auto rs = conn.createStatement()->executeQuery("SELECT last_insert_rowid()");
            if (rs->next())
                st.rowid = rs->getString(1);
        }
    }
}

void RelationView::applySave(SavePlan& plan) {
    if (plan.empty())
        return;
    // Committed: a cancel must not leave the views half-updated.
    MultiView::Uncancellable committed(*m_multiView);
    std::vector<size_t> erase = plan.dropped;
    std::vector<RowStore::Cell> cells;
    for (size_t i : plan.cleaned) {
        m_rows.forgetOriginal(slot(i));
        m_rows.setState(slot(i), m_rows.state(slot(i)) & ~RowStore::MODIFIED);
    }
    size_t inserted = 0;
    for (SaveStatement& st : plan.statements) {
        size_t i = st.record;
        switch (st.op) {
        case SaveStatement::Op::Delete:
            erase.push_back(i);
            break;
        case SaveStatement::Op::Update:
        case SaveStatement::Op::Insert:
            inserted += st.op == SaveStatement::Op::Insert;
            m_rows.decode(slot(i), cells);
            for (size_t j = 0; j < st.returned.size(); ++j) {
                if (st.hasReturned[j])
                    cells[j] =
                        st.returned[j] ? RowStore::Cell{*st.returned[j], false} : RowStore::Cell{};
            }
            if (st.op == SaveStatement::Op::Insert && m_rowidColumn && st.rowid)
                cells[m_columns.size()] = RowStore::Cell{*st.rowid, false};
            m_rows.write(slot(i), cells);
            m_rows.forgetOriginal(slot(i));
            m_rows.setState(slot(i), 0);
            break;
        }
    }
    m_cellsIndex = 0;
    if (m_keyed && (!erase.empty() || inserted > 0)) {
        // Positions moved: the held records are numbered again and the pages read afresh.
        settleKeyed(erase, inserted);
        plan.fetchFirst = m_current == 0 && recordCount() > 0;
        plan.requery = m_detailSQL;
        postRecordSetChange();
        postRowChange();
        return;
    }
    if (erase.empty()) {
        // Every saved record changes state and may have read back what the database filled in;
        // with records removed the record set changes instead.
        for (size_t i : plan.cleaned)
            postRecordChange(i);
        for (const SaveStatement& st : plan.statements)
            postRecordChange(st.record);
        postRowStateChange();
        postRowChange();
        return;
    }
    std::sort(erase.begin(), erase.end());
    size_t current = m_current;
    bool currentGone = std::binary_search(erase.begin(), erase.end(), current);
    size_t before =
        static_cast<size_t>(std::lower_bound(erase.begin(), erase.end(), current) - erase.begin());
    for (auto it = erase.rbegin(); it != erase.rend(); ++it)
        m_rows.erase(*it - 1);
    if (current > 0) {
        current -= before;
        if (currentGone && current == 0)
            current = 1;
        if (current > m_rows.size())
            current = m_rows.size();
        plan.fetchFirst = currentGone && current == 0;
    }
    m_current = current;
    m_cellsIndex = 0;
    plan.requery = m_detailSQL;
    postRecordSetChange();
    postRowChange();
}

void RelationView::afterSave(SavePlan& plan) {
    // Runs SQL, so it may fail; the save it follows is committed and settled whatever happens.
    if (plan.fetchFirst && m_current == 0 && fetchUpTo(1)) {
        m_current = 1;
        m_cellsIndex = 0;
        postRowChange();
    }
    if (plan.requery && m_detailSQL)
        requeryDetails();
}

// --- The multi-view's save and restart ---------------------------------------------------------

struct MultiView::Unresolved {
    std::string txid;
    std::vector<RelationView::SavePlan> plans;
};

namespace {

bool lostLink(const sql::SQLException& e, sql::Connection& c) {
    return e.getSQLState().rfind("08", 0) == 0 || !c.isValid();
}

sql::SQLException outcomeUnknown(const std::string& why) {
    return sql::SQLException(Messages::text(Messages::OUTCOME_UNKNOWN) +
                                 (why.empty() ? std::string() : ": " + why),
                             "08007");
}

} // namespace

bool MultiView::resolveOutcome() {
    try {
        reconnect();
    } catch (const sql::SQLException& e) {
        throw outcomeUnknown(e.getMessage());
    }
    // The server finishes the transaction of a lost client on its own; give it a moment.
    for (int attempt = 0;; ++attempt) {
        std::string status;
        try {
            auto rs = m_connection->createStatement()->executeQuery("SELECT txid_status(" +
                                                                    m_unresolved->txid + ")");
            status = rs->next() ? rs->getString(1) : std::string();
        } catch (const sql::SQLException& e) {
            throw outcomeUnknown(e.getMessage());
        }
        if (status == "committed")
            return true;
        if (status == "aborted" || status.empty())
            return false;
        if (attempt >= 20)
            throw outcomeUnknown(status);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

void MultiView::saveMultiView() {
    Guard g(*this);
    // Once committed, every view's records are settled from what was written before any more SQL
    // runs, so nothing committed is left new or modified to be written again.
    auto settle = [this](std::vector<RelationView::SavePlan>& plans) {
        const size_t n = std::min(m_views.size(), plans.size());
        for (size_t i = 0; i < n; ++i)
            m_views[i]->applySave(plans[i]);
        for (size_t i = 0; i < n; ++i)
            afterSave(*m_views[i], [&] { m_views[i]->afterSave(plans[i]); });
    };
    if (m_unresolved) {
        // The outcome of the save whose COMMIT went unanswered comes first; the views took no
        // edits since, so its plans still describe their records.
        const bool committed = resolveOutcome();
        std::shared_ptr<Unresolved> done = std::move(m_unresolved);
        if (committed) {
            settle(done->plans);
            reportOutcome(true);
            return;
        }
        reportOutcome(false);
    }
    // A connection lost since the last statement (a server restart) or a SQLite file opened
    // while it was write-protected is opened again first, the edits carried over; planning may
    // ask the database about keys already.
    if (m_info && isDirty() && !isConnectionUsable())
        reconnect();
    std::vector<RelationView::SavePlan> plans;
    plans.reserve(m_views.size());
    bool any = false;
    for (RelationView* v : m_views) {
        plans.push_back(v->planSave());
        any = any || !plans.back().empty();
    }
    if (!any)
        return;
    std::optional<std::string> txid;
    bool commitLost = false;
    std::string lostWhy;
    {
        sql::Transaction tx(*m_connection);
        // The server transaction's number, to ask about it should the COMMIT go unanswered.
        if (!m_sqlite) {
            auto rs = m_connection->createStatement()->executeQuery("SELECT txid_current()");
            if (rs->next())
                txid = rs->getString(1);
        }
        // Details' deletions before their masters', masters' inserts before their details'.
        for (size_t i = m_views.size(); i-- > 0;)
            m_views[i]->runSave(plans[i], true);
        for (size_t i = 0; i < m_views.size(); ++i)
            m_views[i]->runSave(plans[i], false);
        try {
            tx.commit();
        } catch (const sql::SQLException& e) {
            if (!txid || !lostLink(e, *m_connection))
                throw;
            commitLost = true;
            lostWhy = e.getMessage();
        }
    }
    if (commitLost) {
        m_unresolved = std::make_shared<Unresolved>(Unresolved{*txid, std::move(plans)});
        bool committed = false;
        try {
            committed = resolveOutcome();
        } catch (const sql::SQLException&) {
            // Still unknown: the edits stay pending and frozen until a save can learn it.
            throw outcomeUnknown(lostWhy);
        }
        std::shared_ptr<Unresolved> done = std::move(m_unresolved);
        if (!committed) {
            throw sql::SQLException(Messages::text(Messages::OUTCOME_ABORTED), "08007");
        }
        plans = std::move(done->plans);
        reportOutcome(true);
    }
    settle(plans);
}

void MultiView::reportOutcome(bool committed) {
    if (m_views.empty())
        return;
    RelationView* view = m_views.front();
    std::weak_ptr<const void> life = view->lifeToken();
    std::string text = committed ? Messages::text(Messages::OUTCOME_COMMITTED)
                                 : Messages::text(Messages::OUTCOME_ABORTED);
    post([view, life, text] {
        if (!life.expired())
            view->reportFailure(sql::SQLException(text, "08007"));
    });
}

void MultiView::afterSave(RelationView& view, const std::function<void()>& step) {
    // What follows a committed save (the details' new rows, a first record to show) is no part of
    // it: a failure there is reported on its own, once the lock is let go, and the save stands.
    try {
        step();
    } catch (const std::exception& e) {
        RelationView* v = &view;
        std::weak_ptr<const void> life = view.lifeToken();
        AfterSaveException failure(e.what());
        post([v, life, failure] {
            if (!life.expired())
                v->reportFailure(failure);
        });
    }
}

bool RelationView::saveCurrentRecord() {
    MultiView::Guard g(*m_multiView);
    checkCurrent();
    SavePlan plan = planSave(m_current);
    if (plan.empty())
        return false;
    {
        sql::Transaction tx(m_multiView->getConnection());
        runSave(plan, true);
        runSave(plan, false);
        tx.commit();
    }
    applySave(plan);
    m_multiView->afterSave(*this, [&] { afterSave(plan); });
    return true;
}

void MultiView::restartMultiView() {
    Guard g(*this);
    std::vector<RelationView*> views = m_views;
    for (RelationView* v : views) {
        if (v->m_master)
            continue;
        bool detailSQL = v->m_detailSQL;
        v->m_detailSQL = false;
        try {
            v->reset(true);
        } catch (...) {
            v->m_detailSQL = detailSQL;
            throw;
        }
        v->m_detailSQL = detailSQL;
    }
    for (RelationView* v : views) {
        if (!v->m_master)
            continue;
        v->m_detailKey = v->masterValues();
        v->reset(true);
    }
    // The views now show what the database holds: an unanswered save has nothing left to settle.
    m_unresolved.reset();
}

} // namespace formwork::binding
