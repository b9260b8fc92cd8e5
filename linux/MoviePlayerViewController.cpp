/*
 * Imitates movie playback with the scheduler. play() asks the owning controller to schedule
 * finishPlayback after the shared playback seconds; finishPlayback unschedules itself, marks the
 * player stopped and calls the handlers registered for that controller. Observations live in one
 * function-static list keyed by observer and player pointers, and a controller's destructor drops
 * its own entries. The playback time is one value shared by all controllers.
 */
#include "MoviePlayerViewController.h"

#include <algorithm>
#include <vector>

#include "CCCommon.h"
#include "CCScheduler.h"

const char* const MPMoviePlayerPlaybackDidFinishNotification = "MPMoviePlayerPlaybackDidFinishNotification";

namespace {

struct Observation {
    const void* observer;
    MoviePlayerViewController* player;
    MoviePlayerViewController::FinishObserver handler;
};

std::vector<Observation>& observations()
{
    static std::vector<Observation> s_observations;
    return s_observations;
}

float s_playbackSeconds = 0;

}  // namespace

void MoviePlayer::play()
{
    // A second play() while playing schedules nothing, so one playback gives one finish.
    if (m_playing)
        return;
    m_playing = true;
    m_owner->startPlayback();
}

MoviePlayerViewController* MoviePlayerViewController::initWithContentURL(const std::string& path)
{
    MoviePlayerViewController* controller = new MoviePlayerViewController();
    controller->m_path = path;
    controller->autorelease();
    return controller;
}

MoviePlayerViewController::~MoviePlayerViewController()
{
    // Observations name the player only as a key; none may outlive it.
    auto& all = observations();
    // Erases every observation of this controller, whichever observer added it.
    all.erase(std::remove_if(all.begin(), all.end(), [this](const Observation& o) { return o.player == this; }),
              all.end());
}

void MoviePlayerViewController::startPlayback()
{
    core2d::CCLog("movie player: playing %s", m_path.c_str());
    // The scheduler keeps the controller until the playback has finished.
    core2d::CCScheduler::sharedScheduler()->scheduleSelector(
        schedule_selector(MoviePlayerViewController::finishPlayback), this, s_playbackSeconds, false);
}

void MoviePlayerViewController::finishPlayback(float)
{
    // A handler may release the last reference to this controller (the root view controller does),
    // and the code below still uses it; the retain keeps it alive until the release at the end,
    // which may free it.
    retain();
    core2d::CCScheduler::sharedScheduler()->unscheduleSelector(
        schedule_selector(MoviePlayerViewController::finishPlayback), this);
    m_player.m_playing = false;
    core2d::CCLog("movie player: finished %s", m_path.c_str());
    // Observers may remove themselves or others while being told.
    std::vector<Observation> told;
    for (const Observation& o : observations())
        if (o.player == this)
            told.push_back(o);
    // Each copied entry is checked against the live list by observer and player, so one removed by
    // an earlier handler is skipped; entries added during the loop are not called this time.
    for (const Observation& o : told) {
        const auto& all = observations();
        const bool stillThere = std::any_of(all.begin(), all.end(), [&](const Observation& e) {
            return e.observer == o.observer && e.player == o.player;
        });
        if (stillThere)
            o.handler(this);
    }
    release();
}

void MoviePlayerViewController::addFinishObserver(const void* observer, MoviePlayerViewController* player,
                                                  FinishObserver handler)
{
    observations().push_back({observer, player, std::move(handler)});
}

void MoviePlayerViewController::removeFinishObserver(const void* observer, MoviePlayerViewController* player)
{
    auto& all = observations();
    all.erase(std::remove_if(all.begin(), all.end(),
                             [&](const Observation& o) { return o.observer == observer && o.player == player; }),
              all.end());
}

// Counts the observations of all players together, not of one.
size_t MoviePlayerViewController::finishObserverCount()
{
    return observations().size();
}

void MoviePlayerViewController::setPlaybackSeconds(float seconds)
{
    // Zero, negative and NaN values all fail the test and become 0; for example -1 becomes 0.
    s_playbackSeconds = seconds > 0 ? seconds : 0;
}
