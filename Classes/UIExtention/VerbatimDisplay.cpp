#include "VerbatimDisplay.h"

#include <algorithm>

#include "TextParser.h"

using namespace core2d;

namespace {

const ccColor4B kWhite = {255, 255, 255, 255};

}  // namespace

VerbatimDisplay* VerbatimDisplay::newVerbatimDisplay(unsigned int width, unsigned int height, const char* font,
                                                     float size)
{
    VerbatimDisplay* box = new VerbatimDisplay();
    box->autorelease();
    if (!box->initWithWidthHeightFont(width, height, font, size))
        return nullptr;
    box->setParserDelegate(TextParser::getSingleton());
    box->setScrollVertical(false);
    return box;
}

void VerbatimDisplay::setVerbatimText(const char* text, bool start)
{
    unschedule(schedule_selector(VerbatimDisplay::onTimmer));
    m_hasText = text != nullptr;
    m_text = text ? text : "";
    if (start)
        startVerbatim();
}

void VerbatimDisplay::startVerbatim()
{
    m_stopped = false;
    schedule(schedule_selector(VerbatimDisplay::onTimmer), kStepInterval);
}

bool VerbatimDisplay::stopVerbatim()
{
    const bool wasStopped = m_stopped;
    m_stopped = true;
    unschedule(schedule_selector(VerbatimDisplay::onTimmer));
    if (m_hasText)
        setText(m_text.c_str(), kWhite);
    return wasStopped;
}

size_t VerbatimDisplay::stepLength(const std::string& text, size_t p)
{
    const size_t length = text.size();
    // Bytes read as signed characters, 0 at and beyond the end.
    const auto at = [&](size_t i) -> signed char { return i < length ? static_cast<signed char>(text[i]) : 0; };
    size_t n = 1;
    signed char c = at(p);
    if (c == '*') {  // a colour code: star, digit, star
        n = 3;
        c = at(p + 3);
    }
    if (c == '_') {  // a line break goes with the byte after it
        n += 1;
        c = at(p + n);
    }
    if (c == '#') {  // a group up to its ")", or to the end
        while (p + n < length) {
            const char b = text[p + n];
            ++n;
            if (b == ')')
                break;
        }
        c = ')';
    }
    if (c == 0x7F)
        n += 2;
    // A step never ends inside a character: its continuation bytes go with it. (Adding two
    // bytes after a lead byte, as for a character at the start of a step, would cut the
    // character after a colour code and put every later step out of step with the text.)
    while (p + n < length && (static_cast<unsigned char>(text[p + n]) & 0xC0) == 0x80)
        ++n;
    return n;
}

void VerbatimDisplay::onTimmer(float)
{
    if (!m_hasText)
        return;
    const size_t length = m_text.size();
    const bool last = m_position >= length;
    if (last)
        m_stopped = true;
    // A step near the end may count past it: never show bytes beyond the text.
    m_position = std::min(length, m_position + stepLength(m_text, m_position));
    setText(m_text.substr(0, m_position).c_str(), kWhite);
    if (last)
        stopVerbatim();
}
