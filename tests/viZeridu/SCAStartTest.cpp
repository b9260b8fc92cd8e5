/*
 * Checks the A* finder SCAStart on character grids: straight steps cost 10 and diagonal steps 14,
 * the heuristic is the Manhattan distance times 10, and a node's number is x * rows + y. The Grid
 * delegate answers each cell query, and search sets the delegate and row count before every
 * findPath. The returned end node leads through parent links back to the start. ListSearch
 * reimplements the same search with plain vectors, and the finder's routes must match it,
 * including how ties are broken.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "SCAStart.h"

using VIZeridu::_asNode;
using VIZeridu::SCAStart;
using VIZeridu::SCAStartDelegate;

namespace {

// A grid of '.' (open) and '#' (wall) rows; cells outside it are refused.
struct Grid : SCAStartDelegate {
    // Rows are indexed as rows[y][x], so a row's length is the x extent.
    std::vector<std::string> rows;
    int asked = 0;
    explicit Grid(std::vector<std::string> r) : rows(std::move(r)) {}
    // Reads the first row, so the grid must hold at least one row.
    int width() const { return static_cast<int>(rows[0].size()); }
    int height() const { return static_cast<int>(rows.size()); }
    bool open(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < width() && y < height() && rows[y][x] != '#';
    }
    bool isValidOfCell(SCAStart*, int x, int y) override
    {
        ++asked;
        return open(x, y);
    }
};

// Lists the route from the end node back to the start, so the start comes last.
std::vector<std::pair<int, int>> chain(const _asNode* n)
{
    std::vector<std::pair<int, int>> cells;
    for (; n; n = n->parent)
        cells.emplace_back(n->x, n->y);
    return cells;
}

// The search exactly as the plain linked lists do it: linear lookups, linear ordered insertion,
// improved open nodes left in place. The finder must choose the same routes.
struct ListSearch {
    struct Node {
        // number identifies a cell as x * rows + y; children are the neighbours linked from this
        // node, and improved costs are pushed along those links.
        int f, g, h, x, y, number;
        Node* parent;
        std::vector<Node*> children;
    };
    Grid& grid;
    int rows, endX = 0, endY = 0;
    std::vector<Node*> open, closed, all;
    // rows is the grid height, the same value search passes to setRows, so both searches number
    // cells alike.
    ListSearch(Grid& g) : grid(g), rows(g.height()) {}
    ~ListSearch()
    {
        for (Node* n : all)
            delete n;
    }
    Node* find(std::vector<Node*>& list, int number)
    {
        for (Node* n : list)
            if (n->number == number)
                return n;
        return nullptr;
    }
    // Inserts before the first node whose f is not lower, so a new node goes ahead of older nodes
    // with equal f and is expanded first on a tie.
    void add(Node* n)
    {
        size_t i = 0;
        while (i < open.size() && open[i]->f < n->f)
            ++i;
        open.insert(open.begin() + i, n);
    }
    // A step that keeps the row or the column costs 10, any other costs 14; for example (0,0) to
    // (1,1) costs 14.
    static int cost(Node* p, int x, int y) { return (p->x == x || p->y == y) ? 10 : 14; }
    // Pushes a lowered g depth-first through the child links, updating f and parent in each
    // improved node; nodes still on the open list keep their place even though their f dropped.
    void relaxFrom(Node* root)
    {
        std::vector<Node*> stack;
        auto relax = [&](Node* from) {
            for (Node* c : from->children) {
                int g = from->g + cost(from, c->x, c->y);
                if (g < c->g) {
                    c->g = g;
                    c->f = g + c->h;
                    c->parent = from;
                    stack.push_back(c);
                }
            }
        };
        relax(root);
        while (!stack.empty()) {
            Node* t = stack.back();
            stack.pop_back();
            relax(t);
        }
    }
    void link(Node* p, int x, int y)
    {
        int g = p->g + cost(p, x, y), number = x * rows + y;
        // An open node reached more cheaply gets a new parent and cost but is not moved in the
        // open list.
        if (Node* o = find(open, number)) {
            p->children.push_back(o);
            if (g < o->g) {
                o->parent = p;
                o->g = g;
                o->f = g + o->h;
            }
            return;
        }
        // A closed node reached more cheaply is updated and its lower cost is pushed on to
        // everything linked from it.
        if (Node* c = find(closed, number)) {
            p->children.push_back(c);
            if (g < c->g) {
                c->parent = p;
                c->g = g;
                c->f = g + c->h;
                relaxFrom(c);
            }
            return;
        }
        // For example, with the end at (5,5) a cell at (2,3) gets h = (3 + 2) * 10 = 50.
        int h = (std::abs(endX - x) + std::abs(endY - y)) * 10;
        Node* n = new Node{g + h, g, h, x, y, number, p, {}};
        all.push_back(n);
        add(n);
        p->children.push_back(n);
    }
    std::vector<std::pair<int, int>> run(int sx, int sy, int ex, int ey)
    {
        endX = ex;
        endY = ey;
        int h = (std::abs(ex - sx) + std::abs(ey - sy)) * 10;
        Node* s = new Node{h, 0, h, sx, sy, sx * rows + sy, nullptr, {}};
        all.push_back(s);
        open.push_back(s);
        // The goal is tested when a node leaves the open list, not when it is linked, so the route
        // found is the best one by f at that point.
        for (;;) {
            Node* n = open.front();
            open.erase(open.begin());
            closed.insert(closed.begin(), n);
            if (n->number == ex * rows + ey) {
                std::vector<std::pair<int, int>> cells;
                for (; n; n = n->parent)
                    cells.emplace_back(n->x, n->y);
                return cells;
            }
            // All eight neighbours are tried and only walls and off-grid cells are skipped, so a
            // diagonal step between two walls is allowed.
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    if ((dx || dy) && grid.open(n->x + dx, n->y + dy))
                        link(n, n->x + dx, n->y + dy);
            // An empty open list means no route, given as an empty vector, which equals the chain
            // of a null node.
            if (open.empty())
                return {};
        }
    }
};

// The row count is set on every call because node numbers depend on it.
_asNode* search(SCAStart& finder, Grid& grid, int sx, int sy, int ex, int ey)
{
    finder.setDelegate(&grid);
    finder.setRows(static_cast<unsigned>(grid.height()));
    return finder.findPath(sx, sy, ex, ey);
}

}  // namespace

TEST(SCAStart, CostsOfStraightAndDiagonalRoutes)
{
    Grid grid({"......", "......", "......", "......", "......", "......"});
    SCAStart finder;
    // A new finder has no rows and no delegate until search sets them.
    EXPECT_EQ(finder.getRows(), 0u);
    EXPECT_EQ(finder.getDelegate(), nullptr);

    // When start and end are the same cell, the start node comes back with cost 0 and no parent.
    _asNode* same = search(finder, grid, 2, 3, 2, 3);
    ASSERT_NE(same, nullptr);
    EXPECT_EQ(same->parent, nullptr);
    EXPECT_EQ(same->g, 0);

    struct Case { int sx, sy, ex, ey, cost; size_t cells; };
    // Worked costs on the 6-row grid: five straight steps cost 50; three cost 30; five diagonals
    // cost 70 over 6 cells; from (5,0) to (1,4) four diagonals cost 56 over 5 cells.
    for (const Case& c : {Case{0, 0, 5, 0, 50, 6}, Case{0, 2, 0, 5, 30, 4}, Case{0, 0, 5, 5, 70, 6},
                          Case{5, 0, 1, 4, 56, 5}}) {
        _asNode* end = search(finder, grid, c.sx, c.sy, c.ex, c.ey);
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(end->g, c.cost) << c.ex << "," << c.ey;
        EXPECT_EQ(chain(end).size(), c.cells);
        EXPECT_EQ(chain(end).back(), std::make_pair(c.sx, c.sy));
        EXPECT_EQ(end->number, c.ex * 6 + c.ey);
    }
}

TEST(SCAStart, DiagonalSqueezeBetweenWallsPasses)
{
    // Cells (1,0) and (0,1) are walls, leaving only the diagonal from (0,0) to (1,1).
    Grid squeeze({
        ".#...",
        "#....",
        ".....",
    });
    SCAStart finder;
    _asNode* end = search(finder, squeeze, 0, 0, 1, 1);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->g, 14);
    EXPECT_EQ(chain(end).size(), 2u);
}

TEST(SCAStart, LaterLinkedNodeFirstOnEqualF)
{
    // Around the wall at (1,1) both (1,0) and (1,2) lead on at f 34; (1,2) is linked later, so
    // it is expanded first and the goal is reached through it.
    Grid grid({"...", ".#.", "..."});
    SCAStart finder;
    _asNode* end = search(finder, grid, 0, 1, 2, 1);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->g, 28);
    ASSERT_NE(end->parent, nullptr);
    EXPECT_EQ(end->parent->x, 1);
    EXPECT_EQ(end->parent->y, 2);

    Grid open({"....", "....", "....", "...."});
    // Every end cell of an open 4x4 grid is checked against the reference, so tie-breaking matches
    // on every route.
    for (int ex = 0; ex < 4; ++ex)
        for (int ey = 0; ey < 4; ++ey) {
            ListSearch plain(open);
            EXPECT_EQ(chain(search(finder, open, 0, 0, ex, ey)), plain.run(0, 0, ex, ey));
        }
}

TEST(SCAStart, SameRoutesAsThePlainListsOnRandomMazes)
{
    // A fixed seed makes the 60 mazes the same on every run.
    std::mt19937 rng(7);
    for (int round = 0; round < 60; ++round) {
        int w = 6 + static_cast<int>(rng() % 20), h = 6 + static_cast<int>(rng() % 20);
        std::vector<std::string> rows(h, std::string(w, '.'));
        for (auto& r : rows)
            for (char& c : r)
                if (rng() % 100 < 30)
                    c = '#';
        // Start and end corners are cleared, but walls may still cut them apart; both searches
        // then yield an empty route.
        rows[0][0] = '.';
        rows[h - 1][w - 1] = '.';
        Grid grid(rows);
        SCAStart finder;
        ListSearch plain(grid);
        auto got = chain(search(finder, grid, 0, 0, w - 1, h - 1));
        EXPECT_EQ(got, plain.run(0, 0, w - 1, h - 1)) << "round " << round;
    }
}

TEST(SCAStart, RefusedCellsAndDeadEnds)
{
    // Column 2 is wall along its whole height, splitting the grid into two halves.
    Grid grid({"..#..", "..#..", "..#.."});
    SCAStart finder;
    _asNode* kept = search(finder, grid, 0, 0, 1, 1);
    ASSERT_NE(kept, nullptr);
    {
        vqtest::LogCapture log;
        EXPECT_EQ(search(finder, grid, 2, 1, 0, 0), nullptr);
        EXPECT_TRUE(log.contains("invalid start cell(2, 1)"));
        EXPECT_EQ(search(finder, grid, 0, 0, 2, 2), nullptr);
        EXPECT_TRUE(log.contains("invalid end cell(2, 2)"));
    }
    // Refused searches leave the previous nodes in place.
    EXPECT_EQ(kept->x, 1);
    EXPECT_EQ(kept->parent->x, 0);
    // The wall splits the grid: the search runs out of open cells.
    EXPECT_EQ(search(finder, grid, 0, 0, 4, 2), nullptr);
    finder.clearNodes();
}
