/*
 * Pins down how a MessageBus delivers: in joining order, until a receiver returns true, even while
 * receivers join or are destroyed in the middle of a send. The fixture's receivers write
 * "index:message id" into one log, so a single comparison checks both who was called and in which
 * order. Receivers added by a test have no logging callback and are judged by their own received
 * lists. The tests on plain buses follow a receiver through leaving, rejoining and changing buses.
 */
#include "messaging/MessageBus.hpp"
#include "messaging/Message.hpp"
#include "support/RecordingReceiver.hpp"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {
// Four receivers on one bus that write the order of their calls into a shared log.
struct LoggedBus : public ::testing::Test {
    // Declared before the receivers, so they are destroyed first, while the bus they leave still
    // exists.
    MessageBus bus;
    std::array<RecordingReceiver, 4> receivers;
    std::vector<std::string> log;

    void SetUp() override {
        for (std::size_t i = 0; i < receivers.size(); ++i) {
            bus.addReceiver(&receivers[i]);
            // The index is captured by value because the callback runs after the loop is over. A
            // test that replaces a callback must write the log entry itself if it compares the
            // log.
            receivers[i].onReceive = [this, i](Message& message) {
                log.push_back(std::to_string(i) + ":" + std::to_string(message.id));
            };
        }
    }
};

TEST_F(LoggedBus, UnclaimedMessageVisitsEveryReceiverOnceInOrder) {
    Message message("a");
    bus.send(message);
    const std::string id = std::to_string(hashId("a"));
    EXPECT_EQ(log, (std::vector<std::string>{"0:" + id, "1:" + id, "2:" + id, "3:" + id}));
}

TEST_F(LoggedBus, TrueStopsTheDispatch) {
    // Receiver 1 still logs the message it claims, so the log ends with two entries, from 0 and 1.
    receivers[1].result = true;
    Message message("a");
    bus.send(message);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_TRUE(receivers[2].received.empty());
    EXPECT_TRUE(receivers[3].received.empty());
}

TEST_F(LoggedBus, NestedSendCompletesBeforeTheOuterGoesOn) {
    receivers[2].onReceive = [this](Message& message) {
        log.push_back("2:" + std::to_string(message.id));
        // The inner message comes back to this same receiver; without the check each send would
        // start another without end.
        if (message.id == hashId("outer")) {
            Message inner("inner");
            bus.send(inner);
        }
    };
    Message outer("outer");
    bus.send(outer);
    const std::string o = std::to_string(hashId("outer"));
    const std::string i = std::to_string(hashId("inner"));
    // The outer message reaches 0, 1 and 2, the inner one then visits all four, and only
    // afterwards does the outer one reach 3: eight entries.
    EXPECT_EQ(log, (std::vector<std::string>{"0:" + o, "1:" + o, "2:" + o, "0:" + i, "1:" + i,
                                             "2:" + i, "3:" + i, "3:" + o}));
}

TEST_F(LoggedBus, ReceiversAddedDuringADispatchAreNotVisitedByIt) {
    RecordingReceiver late;
    // The newcomer joins behind receiver 3 while the walk is still at receiver 0, so a walk that
    // followed the growing list would reach it.
    receivers[0].onReceive = [this, &late](Message&) { bus.addReceiver(&late); };
    Message first("a");
    bus.send(first);
    EXPECT_TRUE(late.received.empty());
    EXPECT_EQ(receivers[3].received.size(), 1u);

    // Without its callback receiver 0 no longer adds `late`, so the second send tests plain
    // membership.
    receivers[0].onReceive = nullptr;
    Message second("b");
    bus.send(second);
    EXPECT_EQ(late.received.size(), 1u);
}

TEST_F(LoggedBus, AddingAReceiverAgainKeepsItsOnePlace) {
    bus.addReceiver(&receivers[1]);
    // Again from inside a dispatch, where its place is being walked.
    receivers[2].onReceive = [this](Message& message) {
        log.push_back("2:" + std::to_string(message.id));
        bus.addReceiver(&receivers[2]);
    };
    // The first send adds receiver 2 again while it is being visited; the second would show a
    // duplicate or moved place left by that.
    for (const char* name : {"a", "b"}) {
        log.clear();
        Message message(name);
        bus.send(message);
        const std::string id = std::to_string(hashId(name));
        EXPECT_EQ(log, (std::vector<std::string>{"0:" + id, "1:" + id, "2:" + id, "3:" + id}));
    }
    EXPECT_EQ(bus.receiverCount(), 4u);
}

TEST(MessageBus, SendOnAnEmptyBusDoesNothing) {
    MessageBus bus;
    Message message("a");
    bus.send(message);
    EXPECT_EQ(bus.receiverCount(), 0u);
}
TEST_F(LoggedBus, ADestroyedReceiverLeavesTheBusAndTheOthersKeepTheirOrder) {
    auto departing = std::make_unique<RecordingReceiver>();
    bus.addReceiver(departing.get());
    RecordingReceiver last;
    bus.addReceiver(&last);
    // Destruction alone takes the receiver off the bus, with no call to removeReceiver. Four
    // fixture receivers and `last` remain, which makes five.
    departing.reset();
    EXPECT_EQ(bus.receiverCount(), 5u);

    Message message("a");
    bus.send(message);
    const std::string id = std::to_string(hashId("a"));
    EXPECT_EQ(log, (std::vector<std::string>{"0:" + id, "1:" + id, "2:" + id, "3:" + id}));
    EXPECT_EQ(last.received.size(), 1u);
}

TEST_F(LoggedBus, AReceiverDestroyedDuringASendIsSkippedAndTheSendGoesOn) {
    auto doomed = std::make_unique<RecordingReceiver>();
    // On the outer message receiver 1 sends an inner one, then destroys `doomed`, which sits
    // after receiver 3: the outer send has yet to reach it.
    RecordingReceiver after;
    bus.addReceiver(doomed.get());
    bus.addReceiver(&after);
    receivers[1].onReceive = [this, &doomed](Message& message) {
        log.push_back("1:" + std::to_string(message.id));
        // The id check keeps the inner message from sending another. The inner send has finished
        // when `doomed` goes, so only the outer walk has to step over its place.
        if (message.id == hashId("outer") && doomed) {
            Message inner("inner");
            bus.send(inner);
            doomed.reset();
        }
    };
    Message outer("outer");
    bus.send(outer);
    EXPECT_EQ(doomed, nullptr);
    EXPECT_EQ(receivers[3].received.size(), 2u);
    EXPECT_EQ(after.received.size(), 2u); // the inner and the outer message
    // The four fixture receivers and `after` are left.
    EXPECT_EQ(bus.receiverCount(), 5u);

    // The place is closed after the send: a later send visits the rest in the same order.
    log.clear();
    Message later("b");
    bus.send(later);
    const std::string id = std::to_string(hashId("b"));
    EXPECT_EQ(log, (std::vector<std::string>{"0:" + id, "1:" + id, "2:" + id, "3:" + id}));
    // `after` writes nothing to the log, so its own count shows it was reached: inner, outer, then
    // "b".
    EXPECT_EQ(after.received.size(), 3u);
}

TEST(MessageBus, AReceiverThatOutlivesItsBusCanJoinAnother) {
    RecordingReceiver survivor;
    {
        // The scope ends the bus while the receiver is still on it, so joining the second one must
        // not touch the bus that is gone.
        MessageBus first;
        first.addReceiver(&survivor);
    }
    MessageBus second;
    second.addReceiver(&survivor);
    Message message("a");
    second.send(message);
    EXPECT_EQ(survivor.received.size(), 1u);
    EXPECT_EQ(second.receiverCount(), 1u);
}

TEST(MessageBus, JoiningAnotherBusLeavesTheFirst) {
    MessageBus first;
    MessageBus second;
    RecordingReceiver receiver;
    first.addReceiver(&receiver);
    // A receiver belongs to one bus at a time: joining the second withdraws it from the first,
    // with no explicit removal.
    second.addReceiver(&receiver);
    Message message("a");
    first.send(message);
    EXPECT_TRUE(receiver.received.empty());
    EXPECT_EQ(first.receiverCount(), 0u);
}

TEST(MessageBus, AReceiverTakenOffCanJoinAgain) {
    MessageBus bus;
    RecordingReceiver receiver;
    bus.addReceiver(&receiver);
    bus.removeReceiver(&receiver);
    EXPECT_EQ(bus.receiverCount(), 0u);
    // Taking a receiver off must also clear its tie to the bus, or this call would pass for a
    // repeated add and give it no place.
    bus.addReceiver(&receiver);
    Message message("a");
    bus.send(message);
    EXPECT_EQ(receiver.received.size(), 1u);
}
} // namespace
