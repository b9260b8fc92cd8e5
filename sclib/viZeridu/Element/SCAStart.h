// A* search over a grid of cells. The finder knows nothing of maps: its owner sets the number of
// rows and a delegate that says which cells may be entered. Side steps cost 10, diagonal steps 14,
// the heuristic is the Manhattan distance times 10.
//
// The open list behaves as an ordered list: a new node goes before the first node whose f is at
// least its own (so among equal f the node linked last is taken first), and a node whose cost
// improves keeps its place. Routes depend on that order, so it is kept exactly. The list is held
// as runs: a run starts at a node whose f exceeds every f before it (its key) and holds the
// nodes after it up to the next such node. Keys rise from run to run, so the first node with
// an f of at least v is the first node of the first run whose key is at least v: a binary
// search over the keys instead of a walk of the list.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace VIZeridu {

class SCAStart;

class SCAStartDelegate {
public:
    virtual ~SCAStartDelegate() = default;
    // True when the cell may be entered.
    virtual bool isValidOfCell(SCAStart* finder, int x, int y) = 0;
};

struct _asNode {
    int f = 0;                 // g + h
    int g = 0;                 // cost from the start along the parent chain
    int h = 0;                 // Manhattan distance to the end times 10
    int x = 0, y = 0;          // the cell
    int numChildren = 0;       // entries used in children
    int number = 0;            // x * rows + y
    _asNode* parent = nullptr; // where the node is reached from; null for the start
    _asNode* next = nullptr;   // link in the closed list
    _asNode* children[8] = {}; // neighbours linked while this node was expanded

    // Finder bookkeeping: the open list's links.
    bool isOpen = false;
    _asNode* openPrev = nullptr;
    _asNode* openNext = nullptr;
};

class SCAStart {
public:
    SCAStart();
    ~SCAStart();
    SCAStart(const SCAStart&) = delete;
    SCAStart& operator=(const SCAStart&) = delete;

    // The end cell's node, whose parent chain leads back to the start, or null. The nodes stay
    // the finder's and live until the next search that passes the cell checks or clearNodes.
    _asNode* findPath(int startX, int startY, int endX, int endY);
    void clearNodes();

    virtual SCAStartDelegate* getDelegate() { return m_pDelegate; }
    virtual void setDelegate(SCAStartDelegate* delegate) { m_pDelegate = delegate; }
    virtual unsigned getRows() { return m_rows; }
    virtual void setRows(unsigned rows) { m_rows = rows; }

protected:
    void createChildren(_asNode* node);
    void linkChild(_asNode* parent, int x, int y);
    void updateParents(_asNode* node);
    void addToOpen(_asNode* node);

private:
    bool isValid(int x, int y);
    int cellNumber(int x, int y) const;
    _asNode* lookup(int number) const;
    void remember(_asNode* node);
    _asNode* newNode();
    // Lowers a node's f; an open node keeps its place.
    void lowerCost(_asNode* node, _asNode* parent, int g);
    _asNode* popOpen();
    // Links node into the open list right before next (at the end for null).
    void linkOpenBefore(_asNode* node, _asNode* next);
    // The index in m_runs of the first run whose key is at least f; m_runs.size() for none.
    size_t runFrom(int f) const;
    // Cuts the run at index into runs again after an f in it changed; nodes whose f is not
    // above the previous run's key join that run.
    void rebuildRun(size_t index);

    // One run of the open list: its first and last node; key is the first node's f, and no
    // node of the run has a larger f.
    struct OpenRun {
        int key;
        _asNode* first;
        _asNode* last;
    };

    SCAStartDelegate* m_pDelegate = nullptr;  // not owned
    unsigned m_rows = 0;
    int m_startX = 0, m_startY = 0;
    int m_endX = 0, m_endY = 0;
    int m_goalNumber = 0;
    // The open list's runs, the list's last run first: keys fall from index to index, and the
    // list's head, where nodes are taken and mostly put, is at the back.
    std::vector<OpenRun> m_runs;
    _asNode* m_pClosed = nullptr;    // closed list, last closed first
    std::vector<_asNode*> m_stack;   // nodes whose children must be relaxed

    // Every node of the search, by cell number: a flat table for the usual non-negative numbers,
    // a hash for the rest.
    // Nodes live in chunks kept from search to search; the first m_used are this search's.
    std::vector<std::unique_ptr<_asNode[]>> m_chunks;
    size_t m_used = 0;
    std::vector<_asNode*> m_byNumber;
    std::unordered_map<int, _asNode*> m_farNumbers;
    std::vector<OpenRun> m_rebuilt;  // scratch of rebuildRun
};

}  // namespace VIZeridu
