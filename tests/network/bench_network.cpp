// Figures of the network layer: messages per second through the frame and
// the codec, and the round trip of a turn's messages over loopback.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTest>

#include "network/transport.h"

using namespace corvale::network;

namespace {

// One hand's worth of traffic: the mix a real game sends.
std::vector<Message> handMessages() {
    ShuffledDeck deck{};
    for (int k = 0; k < 52; ++k) deck[k] = k + 1;
    PassedCards layout;
    for (int k = 0; k < 10; ++k) layout.cards[k] = PassedCard{k < 3 ? 1 : 9, k + 1, 0};
    std::vector<Message> m = {composeNewShuffle(deck), composePassNotice()};
    for (int turn = 0; turn < 8; ++turn) {
        m.push_back(composePickupChoice(turn % 2 == 0));
        m.push_back(composeDiscardChoice(turn + 1, false, 0));
    }
    m.push_back(composeKnockNotice());
    m.push_back(composeDiscardChoice(9, true, 7));
    m.push_back(composeHandPassedCards(layout));
    m.push_back(composeContinueNotice(7));
    m.push_back(composeGameComplete());
    return m;
}

void BM_codecMessages(benchmark::State& state) {
    const std::vector<Message> mix = handMessages();
    std::string wire;
    for (const Message& m : mix) wire += frameEncode(m.name, m.payload);
    std::int64_t messages = 0;
    for (auto _ : state) {
        // Compose and frame every message, then cut and read them back.
        std::string out;
        for (const Message& m : handMessages()) out += frameEncode(m.name, m.payload);
        FrameReader reader;
        reader.feed(out);
        int sum = 0;
        while (reader.hasMessage()) {
            const Message m = reader.takeMessage();
            if (m.name == names::newShuffle)
                sum += parseNewShuffle(m.payload).has_value();
            else if (m.name == names::discardChoice)
                sum += parseDiscardChoice(m.payload).card;
            else if (m.name == names::pickupChoice)
                sum += parsePickupChoice(m.payload);
            else if (m.name == names::handPassedCards)
                sum += parseHandPassedCards(m.payload).has_value();
            else if (m.name == names::continueNotice)
                sum += parseContinueNotice(m.payload).points;
            ++messages;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(messages);
}
BENCHMARK(BM_codecMessages);

// One message out and its answer back between a real host and client.
void BM_loopbackMessageRoundTrip(benchmark::State& state) {
    QuietFeedback hostFeedback, clientFeedback;
    Transport host(hostFeedback), client(clientFeedback);
    host.startHosting(0, 0);
    client.setGreeting(composeGameStart(1, "Bench"));
    int hostGot = 0, clientGot = 0;
    QObject::connect(&host, &Transport::gameMessage, [&](const Message&) {
        ++hostGot;
        host.sendGame(composeDiscardChoice(12, false, 0));
    });
    QObject::connect(&client, &Transport::gameMessage, [&](const Message&) { ++clientGot; });
    client.connectTo("127.0.0.1", host.gamePortInUse(), host.chatPortInUse());
    if (!QTest::qWaitFor([&] { return hostGot == 1 && clientGot == 1; }, 5000)) {
        state.SkipWithError("the loopback pair did not connect");
        return;
    }
    for (auto _ : state) {
        const int want = clientGot + 1;
        // Each pickup goes to the host, whose answer comes back.
        client.sendGame(composePickupChoice(false));
        while (clientGot < want) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_loopbackMessageRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
