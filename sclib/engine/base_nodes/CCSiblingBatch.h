// Consecutive children of one parent that draw the same kind of quads (armatures of one texture)
// may share one draw call. A parent's visit walks its children inside a Walk: a child that joins
// (CCNode::m_bJoinsSiblingBatch) and is visited from that walk may leave its quads pending, moved
// into the parent's space, instead of drawing them; the walk draws what is pending before it
// visits a child that does not join, before the parent's own draw and when it ends. So the
// drawing order, and the picture, stay those of drawing each child in turn.
#pragma once

namespace core2d {

class CCNode;

class CCSiblingBatch {
public:
    // A batch that goes while pending is forgotten, not drawn.
    virtual ~CCSiblingBatch();

    // Whether node is being visited by its parent's walk as the child the walk stands at: not
    // while the parent draws itself, nor when something else visits it meanwhile (a render
    // texture drawing a sibling into its own buffer).
    static bool visitedByWalk(CCNode* node);
    // Makes batch the pending one; another pending batch is drawn first.
    static void setPending(CCSiblingBatch* batch);
    // Draws the pending quads with the current model-view matrix, the walking parent's.
    static void flushPending();

    class Walk {
    public:
        explicit Walk(CCNode* parent);
        ~Walk();
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;

        void visit(CCNode* child);
        // The parent's own draw, with nothing pending and no child walk open.
        void drawParent();

    private:
        CCNode* m_parent;
        CCNode* m_outer;
    };

protected:
    // Draws and empties the quads.
    virtual void flush() = 0;

private:
    static CCNode* s_walker;
    static CCNode* s_visiting;
    static CCSiblingBatch* s_pending;
};

}  // namespace core2d
