// The battle's listener for the battles the map starts: each start goes to the running
// battle's context and the mode it runs. Installed with the map manager once, when the
// battle's code is loaded; it lives for the process.
#pragma once

#include "MapBattleListener.h"

class BattleMapStarts : public MapBattleListener {
public:
    // Installs the one listener with the map manager.
    static void install();

    void mapLoaded(CMapMgr& map) override;
    void stageStarts(QZMainScene* scene) override;
    bool matchStarts(QZMainScene* scene) override;
    bool roomBattleStarts(QZMainScene* scene) override;
    void battleShown(uint32_t stageId) override;
};
