// The platform's full-screen movie player, as a stand-in: no video is decoded. Playing logs the
// file and then reports the end of playback through the finish notification, on the main loop
// (the next scheduler tick, or after the playback time a test sets).
#pragma once

#include <functional>
#include <string>

#include "CCObject.h"

class MoviePlayerViewController;

extern const char* const MPMoviePlayerPlaybackDidFinishNotification;

enum MPMovieSourceType { MPMovieSourceTypeUnknown = 0, MPMovieSourceTypeFile = 1, MPMovieSourceTypeStreaming = 2 };
enum MPMovieControlStyle { MPMovieControlStyleNone = 0, MPMovieControlStyleEmbedded = 1, MPMovieControlStyleFullscreen = 2 };

// The player of one view controller.
class MoviePlayer {
public:
    explicit MoviePlayer(MoviePlayerViewController* owner) : m_owner(owner) {}

    int movieSourceType = MPMovieSourceTypeUnknown;
    int controlStyle = MPMovieControlStyleEmbedded;
    bool shouldAutoplay = false;

    // Starts playback; the finish notification follows on the main loop.
    void play();
    bool isPlaying() const { return m_playing; }

private:
    friend class MoviePlayerViewController;
    MoviePlayerViewController* m_owner;  // owns this player
    bool m_playing = false;
};

class MoviePlayerViewController : public core2d::CCObject {
public:
    using FinishObserver = std::function<void(MoviePlayerViewController* sender)>;

    // Autoreleased; the file is not opened.
    static MoviePlayerViewController* initWithContentURL(const std::string& path);
    ~MoviePlayerViewController() override;

    const std::string& contentPath() const { return m_path; }
    MoviePlayer* moviePlayer() { return &m_player; }

    // Observes the finish notification of one player (keyed by observer and player). Removing
    // takes every observation of that observer for that player away.
    static void addFinishObserver(const void* observer, MoviePlayerViewController* player, FinishObserver handler);
    static void removeFinishObserver(const void* observer, MoviePlayerViewController* player);
    static size_t finishObserverCount();

    // How long a playback lasts, in seconds of scheduler time; 0 (the default): it ends at the
    // next tick.
    static void setPlaybackSeconds(float seconds);

private:
    friend class MoviePlayer;
    MoviePlayerViewController() : m_player(this) {}
    void startPlayback();
    void finishPlayback(float dt);

    std::string m_path;
    MoviePlayer m_player;
};
