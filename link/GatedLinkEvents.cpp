/*
 * Connects a serial link's callbacks to a scheduler, so data and line errors are acted on only
 * through WhenFree.
 */
#include "link/GatedLinkEvents.h"

#include <utility>

void GateLinkEvents(SerialLink& link, Scheduler& scheduler,
                    std::function<void(const LinkArrival& arrival)> onData,
                    std::function<void()> onLineError) {
    link.SetOnDataAvailable([&link, &scheduler, onData = std::move(onData)](std::size_t) {
        // The time is taken on arrival, before the deferral, so a late handler still knows when
        // the bytes came.
        LinkArrival arrival{{}, scheduler.NowMs()};
        while (link.ByteReady())
            arrival.Bytes.push_back(link.GetByte());
        if (arrival.Bytes.empty())
            return;
        scheduler.WhenFree([onData, arrival = std::move(arrival)] { onData(arrival); });
    });
    link.SetOnLineError(
        [&scheduler, onLineError = std::move(onLineError)] { scheduler.WhenFree(onLineError); });
}
