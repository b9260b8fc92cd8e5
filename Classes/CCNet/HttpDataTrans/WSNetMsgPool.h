// The registry that hands each received game message to the handler of its id, and keeps the
// native steps that the game's modules register for their messages.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "WSTransData.h"

// What a game message handler implements.
class WSMsgObject {
public:
    virtual ~WSMsgObject() = default;
    virtual void process(unsigned short id, HttpDataTrans::WSTransData* data) = 0;
};

// The native step of a message: reads the body on from where the handler's earlier steps (the
// scripts) stopped and updates the module's models. receiver is the handler running it.
using WSNativeAction = void (*)(WSMsgObject* receiver, unsigned short id, HttpDataTrans::WSTransData& msg);

// How the game's receiver comes to serve an id of a table.
enum class WSMsgClaim : uint8_t {
    AtStartUp,  // claimed when the receiver starts
    ByScript,   // reached only once a script registers its own handler for the id
};

// One row of a module's message table: the id, its native step (null: the scripts' steps
// alone) and the receiver's rule for it.
struct WSMsgRow {
    unsigned short id;
    WSNativeAction action;
    WSMsgClaim claim;
};

// A module's message table: the rows of one array, kept beside the module.
struct WSMsgTable {
    const WSMsgRow* rows;
    size_t count;
    template <size_t N>
    constexpr WSMsgTable(const WSMsgRow (&array)[N]) : rows(array), count(N) {}
    const WSMsgRow* begin() const { return rows; }
    const WSMsgRow* end() const { return rows + count; }
};

// The module class of a member step.
template <class>
struct WSStepOwner;
template <class Module>
struct WSStepOwner<void (Module::*)(HttpDataTrans::WSTransData*)> {
    using type = Module;
};

// The native step that hands the message to a member of the module's singleton:
// {1006, WSModuleStep<&ItemProcessor::itemDataMessage>, WSMsgClaim::AtStartUp}.
template <auto step>
void WSModuleStep(WSMsgObject*, unsigned short, HttpDataTrans::WSTransData& msg)
{
    (WSStepOwner<decltype(step)>::type::getSingleton()->*step)(&msg);
}

class WSNetMsgPool {
public:
    static WSNetMsgPool* GetNetMsgPool();
    virtual ~WSNetMsgPool() = default;

    // The first registration of an id stays; a null handler is refused.
    bool RegMsg(unsigned short id, WSMsgObject* handler);
    int UnRegMsg(unsigned short id);
    // Reads the id (the first value) and calls its handler. Inline and not virtual: every
    // received message comes through here, and nothing derives from the pool.
    bool Process(HttpDataTrans::WSTransData* data) { return data && Process(data->readCode(), data); }
    bool Process(unsigned short id, HttpDataTrans::WSTransData* data)
    {
        const HandlerPage* page = m_handlers[id >> 8].get();
        WSMsgObject* handler = page ? (*page)[id & 0xFF] : nullptr;
        if (!handler)
            return false;
        handler->process(id, data);
        return true;
    }

    // ---- Message tables ---------------------------------------------------------------------
    // Keeps a module's rows. An id that already has a row keeps the first (the second is
    // logged); registering the same table again changes nothing.
    void RegTable(WSMsgTable table);
    // Forgets the rows that this table registered.
    void UnRegTable(WSMsgTable table);
    // The row of the id, or null. Every message asks: two array steps, as cheap as a switch.
    const WSMsgRow* FindRow(unsigned short id) const
    {
        const Page* page = m_pages[id >> 8].get();
        return page ? (*page)[id & 0xFF] : nullptr;
    }
    // The ids of the rows claimed at start-up, ascending.
    std::vector<unsigned short> StartUpIds() const;

private:
    // The rows by id, 256 ids a page; a page exists only where some id has a row.
    using Page = std::array<const WSMsgRow*, 256>;
    void reindex();

    // The handlers by id (not owned), 256 ids a page like the rows: every message looks here.
    using HandlerPage = std::array<WSMsgObject*, 256>;
    std::array<std::unique_ptr<HandlerPage>, 256> m_handlers;
    std::vector<WSMsgRow> m_rows;                        // ascending by id
    std::array<std::unique_ptr<Page>, 256> m_pages;      // into m_rows, rebuilt as it changes
};
