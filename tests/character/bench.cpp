// Cost of the character's animation tick: a head-only update (every idle
// second, every talking tick) and a full body change (every pose or
// animation frame). Pictures have the real characters' sizes.
#include <benchmark/benchmark.h>

#include "character/characterAnimator.h"
#include "character/characterCanvas.h"
#include "character/characterSprites.h"

using namespace corvale::character;

namespace {

QImage picture(int w, int h, QRgb colour) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::black);
    for (int y = h / 8; y < h - h / 8; ++y)
        for (int x = w / 8; x < w - w / 8; ++x) img.setPixel(x, y, colour + (x ^ y));
    return img;
}

struct Character {
    corvale::records::Placement placement;
    CharacterSprites sprites;
    CharacterCanvas canvas;
    CharacterRandom random{3};
    std::unique_ptr<CharacterAnimator> animator;
    QImage room{801, 640, QImage::Format_RGB32};

    Character() {
        placement.bodyTop = 8;
        placement.headLeft = 89;
        placement.headTop = 12;
        for (int i = 0; i < 4; ++i)
            sprites.poses.push_back(maskedPicture(picture(298, 242, 0x203040 * (i + 1))));
        for (int i = 0; i < 5; ++i)
            sprites.heads.push_back(maskedPicture(picture(120, 118, 0x402010 * (i + 1))));
        sprites.hr = 5;
        sprites.objects.push_back(maskedPicture(picture(60, 40, 0x808000)));
        placement.objectOn = true;
        room.fill(qRgb(90, 60, 30));
        animator = std::make_unique<CharacterAnimator>(placement, sprites, canvas, random);
        animator->roomPicture = [this] { return room; };
        animator->tick();  // first frame
    }
};

void headOnlyUpdate(benchmark::State& state) {
    Character c;
    int head = 1;
    for (auto _ : state) {
        head = head % 5 + 1;
        c.animator->drawHead(head);
        benchmark::DoNotOptimize(c.canvas.takeDirty());
    }
}
BENCHMARK(headOnlyUpdate)->Unit(benchmark::kMicrosecond);

void fullBodyChange(benchmark::State& state) {
    Character c;
    int head = 1;
    for (auto _ : state) {
        head = head % 5 + 1;
        c.animator->drawFull(head);
        benchmark::DoNotOptimize(c.canvas.takeDirty());
    }
}
BENCHMARK(fullBodyChange)->Unit(benchmark::kMicrosecond);

// An average idle tick: mostly nothing, a head every 10th, a pose every 40th.
void idleTick(benchmark::State& state) {
    Character c;
    for (auto _ : state) benchmark::DoNotOptimize(c.animator->tick());
}
BENCHMARK(idleTick)->Unit(benchmark::kMicrosecond);

// Loading a character's masks: what a pose change costs if masks were made
// per frame instead of once at load.
void maskOnePose(benchmark::State& state) {
    const QImage pose = picture(298, 242, 0x203040);
    for (auto _ : state) benchmark::DoNotOptimize(maskedPicture(pose));
}
BENCHMARK(maskOnePose)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
