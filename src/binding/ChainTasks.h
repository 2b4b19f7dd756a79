// SPDX-License-Identifier: MIT
/// \class formwork::binding::ChainTasks
/// ChainTasks and ApplicationTask: a named chain of work (loading the application, a navigator's
/// move ...) and one task of it with its description and the share of the chain's work it stands
/// for. Task-bus events carry them.
#pragma once

#include "binding/Export.h"
#include "rt/Object.h"

#include <map>
#include <mutex>
#include <string>

namespace formwork::binding {

class ChainTasks;

/// One task of one or more chains, with the share of each chain's work it stands for.
class FORMWORK_BINDING_EXPORT ApplicationTask : public rt::Object {
public:
    explicit ApplicationTask(std::string description) : m_description(std::move(description)) {}

    const std::string& getDescription() const { return m_description; }
    /// The part (0 to 1) of a chain's work this task stands for; 0 for a chain not set.
    void setShare(const ChainTasks& chain, double share);
    double getShare(const ChainTasks& chain) const;
    std::string toString() const override { return m_description; }

private:
    std::string m_description;
    mutable std::mutex m_mutex;
    std::map<const ChainTasks*, double> m_shares;
};

class FORMWORK_BINDING_EXPORT ChainTasks : public rt::Object {
public:
    /// The name of the chains a navigator posts when it moves to a row.
    static constexpr const char* GO_TO = "GO_TO";

    explicit ChainTasks(std::string name) : m_name(std::move(name)) {}

    /// The chain that loads the application (one per process).
    static ChainTasks& applLoad();
    /// The chain of a navigator's action of this name ("FIRST", "SAVE", GO_TO ...), one per name.
    static ChainTasks& forAction(const std::string& name);

    const std::string& getName() const { return m_name; }
    std::string toString() const override { return m_name; }

private:
    std::string m_name;
};

} // namespace formwork::binding
