// SPDX-License-Identifier: MIT
// NotifyPackage: delivery of one target's merged requests.
#include "db/awt/genutil/NotifyPackage.h"

#include "db/awt/genutil/Notifiable.h"
#include "rt/Exception.h"

#include <algorithm>
#include <iostream>

namespace formwork::db::awt::genutil {

// Collects the arguments of several requests for one target and hands them over in a single call,
// after which the package is empty and can collect again. A request without an argument is kept as
// a null Value, which delivery later tells apart from real data.
NotifyPackage::NotifyPackage(Notifiable* target) : NotifyPackage(target, rt::Value()) {}

NotifyPackage::NotifyPackage(Notifiable* target, rt::Value argument) : m_target(target) {
    m_args.push_back(std::move(argument));
}

void NotifyPackage::addArg(rt::Value argument) {
    m_args.push_back(std::move(argument));
}

void NotifyPackage::asyncNotify() {
    if (m_target) {
        // One null outweighs the rest: the arguments 5, null, 7 reach the target as an empty list,
        // not as 5 and 7.
        if (std::any_of(m_args.begin(), m_args.end(),
                        [](const rt::Value& v) { return v.isNull(); }))
            m_args.clear();
        try {
            m_target->asyncNotify(m_args);
        } catch (const rt::InterruptedException&) {
            // The rethrow skips the clear at the end of the method, so the arguments are emptied
            // here first.
            m_args.clear();
            throw; // the process is ending
        } catch (const std::exception& e) {
            std::cout << "Error occurred during asynchronous notification" << std::endl;
            rt::printException(e);
        } catch (...) {
            std::cout << "Error occurred during asynchronous notification" << std::endl;
            rt::printException(rt::RuntimeException("unknown exception"));
        }
    }
    m_args.clear();
}

} // namespace formwork::db::awt::genutil
