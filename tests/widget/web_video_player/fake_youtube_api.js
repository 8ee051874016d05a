// Stands in for the video service's player script in the tests: YT.Player keeps no video
// and plays nothing, but reports its states the way the service's player does and writes
// every call into window.fakeYT for the test to read.
"use strict";

window.fakeYT = {
    created: null,
    calls: [],
    time: 0,
    player: null,
    // Lets the video run to its end.
    finish: function () { this.player._setState(YT.PlayerState.ENDED); }
};

window.YT = {
    PlayerState: { UNSTARTED: -1, ENDED: 0, PLAYING: 1, PAUSED: 2, BUFFERING: 3, CUED: 5 },

    Player: function (elementId, options) {
        var self = this;
        var element = document.getElementById(elementId);
        var frame = document.createElement("iframe");
        frame.id = elementId;
        element.parentNode.replaceChild(frame, element);
        var state = -1;

        fakeYT.created = { elementId: elementId, videoId: options.videoId, playerVars: options.playerVars };
        fakeYT.player = self;

        function record(name, args) {
            fakeYT.calls.push({ name: name, args: args === undefined ? null : JSON.parse(JSON.stringify(args)) });
        }
        self._setState = function (next) {
            state = next;
            setTimeout(function () { options.events.onStateChange({ target: self, data: next }); }, 0);
        };

        self.getIframe = function () { return frame; };
        self.setLoop = function (loop) { record("setLoop", loop); };
        self.loadVideoById = function (args) {
            record("loadVideoById", args);
            self._setState(YT.PlayerState.UNSTARTED);
            self._setState(YT.PlayerState.BUFFERING);
            self._setState(YT.PlayerState.PLAYING);
        };
        self.cueVideoById = function (args) {
            record("cueVideoById", args);
            self._setState(YT.PlayerState.UNSTARTED);
            self._setState(YT.PlayerState.CUED);
        };
        self.playVideo = function () {
            record("playVideo");
            self._setState(YT.PlayerState.PLAYING);
        };
        self.pauseVideo = function () {
            record("pauseVideo");
            self._setState(YT.PlayerState.PAUSED);
        };
        self.getPlayerState = function () { return state; };
        self.getCurrentTime = function () { return fakeYT.time; };

        setTimeout(function () { options.events.onReady({ target: self }); }, 0);
    }
};

setTimeout(function () { window.onYouTubeIframeAPIReady(); }, 0);
