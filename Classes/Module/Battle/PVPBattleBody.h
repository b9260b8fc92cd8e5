// A cursor over a PvP message body: whole numbers and texts read with a check. Once a value is
// missing or damaged the cursor is no longer good and every further read gives 0 or "", so a
// reader can take a whole record and then ask whether the body held it.
#pragma once

#include <cstdint>
#include <string>

#include "BattleRecords.h"
#include "WSBodyReader.h"
#include "WSTransData.h"

class PvpBody {
public:
    explicit PvpBody(HttpDataTrans::WSTransData* msg) : m_msg(msg) {}

    bool good() const { return m_good; }

    int32_t num()
    {
        int32_t v = 0;
        if (!m_good || !readWholeInt(m_msg, v))
            m_good = false;
        return m_good ? v : 0;
    }

    std::string text()
    {
        if (!m_good || !m_msg || m_msg->getReadPos() >= m_msg->getLength() ||
            m_msg->getBuffer()[m_msg->getReadPos()] != HttpDataTrans::WSTagString) {
            m_good = false;
            return std::string();
        }
        // A text whose count runs past the body is cut short.
        const unsigned at = m_msg->getReadPos(), length = m_msg->getLength();
        const unsigned char* b = m_msg->getBuffer();
        if (length - at < 3 || length - at - 3 < unsigned(b[at + 1] | (b[at + 2] << 8))) {
            m_good = false;
            return std::string();
        }
        std::string s = m_msg->ReadStringFormData();
        return s;
    }

private:
    HttpDataTrans::WSTransData* m_msg;
    bool m_good = true;
};

// The torpedo and submarine models complete a participant record: the torpedo's look, skill
// and skill record, the submarine's face; with an icon kind also the submarine model and the
// icon of that kind.
enum class ParticipantIcon { None, Fetter, All };
void takeParticipantModels(battleFighterInfo& r, int subModel, int torpedoModel, ParticipantIcon icon);
