// The tutorial battle, as far as the start-up and the battle units need it: a player without a
// saved account and server is sent into its opening, and the units ask whether it runs and hand
// it their moments (recorded in order). The tutorial's story panels and battle are not built.
#pragma once

#include "BattleBodyReader.h"
#include "CCGeometry.h"
#include "CCObject.h"

class Novicebattle : public core2d::CCObject, public BattleCallLog {
public:
    static Novicebattle* getSingleton();

    // Starts the tutorial's opening (its first story panel).
    void Opening_plot1();
    int openingsStarted() const { return m_openings; }
    void resetForTesting();

    bool isNovicebattle = false;  // the tutorial battle runs

    // The tutorial's map has loaded: its battle starts.
    void initNovicebattleData() { record("initNovicebattleData"); }
    void drawBznode() { record("drawBznode"); }
    void juejiShowNode() { record("juejiShowNode"); }
    void jueji2ShowNode() { record("jueji2ShowNode"); }
    void endNovicebattle() { record("endNovicebattle"); }
    void MonsterBossMoveEnd() { record("MonsterBossMoveEnd"); }
    // The tutorial shot landed at the point.
    void skillposEnd(const core2d::CCPoint& p) { record("skillposEnd", {p.x, p.y}); }

private:
    Novicebattle() = default;

    int m_openings = 0;
};
