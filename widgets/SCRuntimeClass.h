// Run-time class records of the widget classes: one static record per class that names the
// class, its instance size and the record it counts as a kind of. Scripts, layout readers and
// controllers ask a widget what it is through these records (SCNode::isKindOfClass) rather
// than through C++ type information, and the record's base may differ from the C++ base where
// a class should answer as another kind.
//
// Every widget class with a record of its own declares it in its class body and defines it in
// its source file:
//
//     class SCButton : public SCNode {
//         SC_DECLARE_RUNTIME_CLASS(SCButton)
//     ...
//     SC_IMPLEMENT_RUNTIME_CLASS(SCButton, SCNode)   // record name, base record's class
//
// The record is then SCButton::classSCButton (SC_RUNTIME_CLASS(SCButton) is its address) and
// getRuntimeClass() returns it. A class without a record reports its nearest ancestor's.
#pragma once

#include <cstdint>

namespace VIZeridu {

struct SCRuntimeClass {
    const char* className;               // "SCButton"
    int32_t objectSize;                  // sizeof one instance
    const SCRuntimeClass* baseClass;     // the record this one counts as a kind of; null for SCNode
    SCRuntimeClass* nextClass;           // link of the class list; null in the static data

    // Head of the list of records, each prepended before main runs (SCNode's is not listed).
    static SCRuntimeClass* pFirstClass;
};

// Prepends a record to the class list when constructed; one static instance per record.
struct SCRuntimeClassListEntry {
    explicit SCRuntimeClassListEntry(SCRuntimeClass* record);
};

}  // namespace VIZeridu

#define SC_RUNTIME_CLASS(name) (&name::class##name)

#define SC_DECLARE_RUNTIME_CLASS(name)             \
public:                                            \
    static ::VIZeridu::SCRuntimeClass class##name; \
    const ::VIZeridu::SCRuntimeClass* getRuntimeClass() const override;

#define SC_IMPLEMENT_RUNTIME_CLASS(name, base)                                                        \
    ::VIZeridu::SCRuntimeClass name::class##name = {#name, static_cast<int32_t>(sizeof(name)),        \
                                                    SC_RUNTIME_CLASS(base), nullptr};                 \
    static const ::VIZeridu::SCRuntimeClassListEntry s_runtimeClassListEntry##name(SC_RUNTIME_CLASS(name)); \
    const ::VIZeridu::SCRuntimeClass* name::getRuntimeClass() const { return SC_RUNTIME_CLASS(name); }
