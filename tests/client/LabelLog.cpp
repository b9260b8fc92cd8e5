/*
 * Records the distinct texts shown on screen by walking a node tree and writing each new visible
 * string to the file that open created. scan starts walk at depth 0. walk skips an invisible node,
 * reads the text of the three label kinds, and recurses into the children. note drops repeats
 * through m_seen.
 */
#include "LabelLog.h"

#include "CCArray.h"
#include "CCLabelProtocol.h"
#include "CCNode.h"
#include "SCLabel.h"
#include "SCTextBox.h"

namespace {

// The scene's depth is a few dozen; a runaway tree stops here.
constexpr int kMaxDepth = 200;
constexpr size_t kMaxTexts = 100000;

}  // namespace

LabelLog::~LabelLog()
{
    if (m_file)
        std::fclose(m_file);
}

bool LabelLog::open(const std::string& path)
{
    m_file = std::fopen(path.c_str(), "w");
    return m_file != nullptr;
}

void LabelLog::scan(core2d::CCNode* node)
{
    walk(node, 0);
}

void LabelLog::walk(core2d::CCNode* node, int depth)
{
    // Returning on an invisible node also skips its whole subtree, so the children of a hidden
    // parent are never logged.
    if (!node || depth > kMaxDepth || !node->getIsVisible())
        return;
    if (auto* label = dynamic_cast<core2d::CCLabelProtocol*>(node))
        note(label->getString());
    else if (auto* widget = dynamic_cast<VIZeridu::SCLabel*>(node))
        note(widget->getText());
    else if (auto* box = dynamic_cast<VIZeridu::SCTextBox*>(node))
        note(box->getText());
    if (core2d::CCArray* children = node->getChildren())
        for (unsigned int i = 0; i < children->count(); ++i)
            walk(dynamic_cast<core2d::CCNode*>(children->objectAtIndex(i)), depth + 1);
}

void LabelLog::note(const char* text)
{
    // Once 100000 distinct texts are stored, new ones are dropped without notice; insert's second
    // member filters repeats.
    if (!m_file || !text || !*text || m_seen.size() >= kMaxTexts || !m_seen.insert(text).second)
        return;
    std::string line;
    for (const char* c = text; *c; ++c)
        line += *c == '\n' ? std::string("\\n") : std::string(1, *c);
    std::fprintf(m_file, "%s\n", line.c_str());
    // Whatever ends the process, the texts so far are in the file.
    std::fflush(m_file);
}
