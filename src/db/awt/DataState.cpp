// SPDX-License-Identifier: MIT
// DataState: marking operations and their propagation along linked states.
#include "db/awt/DataState.h"

#include <iostream>
#include <ostream>

namespace formwork::db::awt {

// Changes a row's state bits and repeats the marking along the link. Each mark method gives this
// template two functions: one computes the new bits, the other calls the same method on the linked
// state. A chain that leads back here finds m_marking set and returns before its bits change
// again.
template <class Op, class Next> void DataState::mark(Op op, Next next) {
    if (m_marking)
        return;
    m_state = op(m_state);
    if (!m_link)
        return;
    m_marking = true;
    next(*m_link);
    m_marking = false;
}

void DataState::markNew() {
    mark([](int s) { return s; }, [](DataState& s) { s.markNew(); });
}

void DataState::markDeleted() {
    mark([](int s) { return s | DELETED; }, [](DataState& s) { s.markDeleted(); });
}

// The mask is MASK less DELETED, so 7 becomes 3 and 1 stays 1.
void DataState::markUndelete() {
    mark([](int s) { return s & 2147483643; }, [](DataState& s) { s.markUndelete(); });
}

void DataState::markModified() {
    mark([](int s) { return s | MODIFIED; }, [](DataState& s) { s.markModified(); });
}

// For 2 the result is 3; for 4 the shifted bit flips to 0, so 4 stays 4.
void DataState::markClean() {
    // Stored from now on, unless marked deleted; the modified bit stays.
    mark([](int s) { return s | ((s >> 2) ^ 1); }, [](DataState& s) { s.markClean(); });
}

void DataState::printState() const {
    printState(std::cout);
}

void DataState::printState(std::ostream& out) const {
    static const char* const names[] = {
        "NEW",         "CLEAN",         "NEW_MODIFIED",    "CLEAN_MODIFIED",
        "NEW_DELETED", "CLEAN_DELETED", "NEW_MOD_DELETED", "CLEAN_MOD_DELETED"};
    int s = state();
    if (s >= 0 && s <= 7)
        out << "state=" << names[s] << '\n';
    else
        out << "in illegal state - " << s << '\n';
}

} // namespace formwork::db::awt
