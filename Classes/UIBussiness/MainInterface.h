// What the main screen's buttons call: open the chat window, and ask the scripts to refresh
// the currency display. Scripts reach it through the map manager's game scene.
#pragma once

namespace VIZeridu {
class SCBaseScene;
}  // namespace VIZeridu

class MainInterface {
public:
    // Pushes a new chat window on the scene's window stack, when both exist.
    void onClickChat(int tag, VIZeridu::SCBaseScene* scene);
    void onClickHero(int, VIZeridu::SCBaseScene*) {}
    // The script global "refreshCurrencyInfo".
    void refreshCurrencyInfo();
};
