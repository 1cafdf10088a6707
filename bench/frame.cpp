// Frame cost of a full zoo with the headless software renderer: 300 walking animals with
// colliders re-sorted every frame, 300 coin labels and a UI of 200 elements; the same 300 animals
// alone; and those 300 sprites drawn by a bare SDL2 loop, for the ratio. One core, release build.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "bench/discarding_device.h"
#include "bench/startup_zoo_scene.h"
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderDevice.h"

namespace zoomix::bench {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

// A blank engine with the zoo loaded, drawing into a headless software target (or discarding).
struct EngineZoo {
  std::unique_ptr<RenderDevice> device;
  explicit EngineZoo(const ZooSceneOptions& o, bool discard = false) {
    Log::SetEcho(false);
    Engine::Reset();
    SceneManager::Reset();
    Input::Reset();
    std::string error;
    if (discard) {
      device = std::make_unique<DiscardingDevice>(kWidth, kHeight);
    } else {
      device = SdlRenderDevice::CreateHeadless(kWidth, kHeight, &error);
    }
    RenderDevice::SetCurrent(device.get());
    Screen::SetSize(kWidth, kHeight);
    Application::InstallSystems();
    RenderPipeline::SetDrawingEnabled(true);
    SceneManager::RegisterScene(0, "Zoo", [o](Scene&) { BuildZoo(o); });
    SceneManager::LoadScene(0);
    for (int i = 0; i < 5; ++i) Frame();  // starts, first uploads and text renders
  }
  ~EngineZoo() {
    Engine::Reset();
    SceneManager::Reset();
    RenderDevice::SetCurrent(nullptr);
  }
  void Frame() {
    Engine::Frame(1.0f / 60.0f);
    if (RenderPipeline::drewLastFrame()) device->Present();
  }
};

void RunEngine(benchmark::State& state, const ZooSceneOptions& o, bool discard = false) {
  EngineZoo zoo(o, discard);
  for (auto _ : state) zoo.Frame();
}

void BM_FullZoo(benchmark::State& state) { RunEngine(state, ZooSceneOptions{300, 300, 200, true}); }
void BM_FullZooWorldOnly(benchmark::State& state) { RunEngine(state, ZooSceneOptions{300, 0, 0, true}); }
void BM_FullZooEngineOnly(benchmark::State& state) { RunEngine(state, ZooSceneOptions{300, 300, 200, true}, true); }
void BM_IdleZooFrame(benchmark::State& state) { RunEngine(state, ZooSceneOptions{300, 300, 200, false}); }

// The same 300 animal pictures, moved and drawn by hand with SDL2 only.
void BM_BareSdl300Sprites(benchmark::State& state) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
  std::array<SDL_Texture*, 5> textures{};
  std::array<SpritePtr, 5> sprites{};
  for (int i = 0; i < 5; ++i) {
    sprites[static_cast<std::size_t>(i)] = PlaceholderSprites::Ellipse("bare" + std::to_string(i), 1.2f, 1.0f,
                                                                       Color(0.3f + 0.15f * i, 0.6f, 0.4f));
    textures[static_cast<std::size_t>(i)] = SDL_CreateTextureFromSurface(r, sprites[static_cast<std::size_t>(i)]->texture->surface());
    SDL_SetTextureBlendMode(textures[static_cast<std::size_t>(i)], SDL_BLENDMODE_BLEND);
  }
  SDL_Texture* ground = SDL_CreateTextureFromSurface(
      r, PlaceholderSprites::RoundedRect("bare_ground", 11, 14, 0.6f, Color(0.45f, 0.75f, 0.3f))->texture->surface());
  struct Animal {
    float x, y, phase;
  };
  std::vector<Animal> animals;
  for (int i = 0; i < 300; ++i)
    animals.push_back({-4.5f + 9.0f * ((i * 37) % 100) / 100.0f, -8.0f + 12.0f * ((i * 61) % 100) / 100.0f, 0.37f * i});
  const float ppu = kHeight / 20.0f;  // camera size 10
  float t = 0;
  for (auto _ : state) {
    t += 1.0f / 60.0f;
    SDL_SetRenderDrawColor(r, 140, 204, 242, 255);
    SDL_RenderClear(r);
    const SDL_FRect g{kWidth / 2.0f - 5.5f * ppu, kHeight / 2.0f - (-2 + 7) * ppu, 11 * ppu, 14 * ppu};
    SDL_RenderCopyF(r, ground, nullptr, &g);
    for (std::size_t i = 0; i < animals.size(); ++i) {
      Animal& a = animals[i];
      const float dx = 1.5f * std::cos(t + a.phase) / 60.0f;
      a.x += dx;
      a.y += 0.3f * std::sin(1.3f * t + a.phase) / 60.0f;
      const SDL_FRect dst{kWidth / 2.0f + (a.x - 0.6f) * ppu, kHeight / 2.0f - (a.y + 1.0f) * ppu, 1.2f * ppu, 1.0f * ppu};
      if (dx > 0) {
        SDL_RenderCopyExF(r, textures[i % 5], nullptr, &dst, 0, nullptr, SDL_FLIP_HORIZONTAL);
      } else {
        SDL_RenderCopyF(r, textures[i % 5], nullptr, &dst);
      }
    }
    SDL_RenderPresent(r);
  }
  for (SDL_Texture* tex : textures) SDL_DestroyTexture(tex);
  SDL_DestroyTexture(ground);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(target);
}

// One drop: an animal's overlap query against the 300 colliders of the floor.
void BM_DropOverlapQuery(benchmark::State& state) {
  EngineZoo zoo(ZooSceneOptions{300, 0, 0, false});
  GameObject* first = GameObject::Find("Animal 0");
  auto* coll = first->GetComponent<PolygonCollider2D>();
  ContactFilter2D filter;
  filter.SetLayerMask(1);
  filter.SetDepth(-2, 2);
  std::array<Collider2D*, 16> results{};
  for (auto _ : state) benchmark::DoNotOptimize(Physics2D::OverlapCollider(*coll, filter, results));
}

BENCHMARK(BM_FullZoo)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_FullZooEngineOnly)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_FullZooWorldOnly)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BareSdl300Sprites)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_IdleZooFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_DropOverlapQuery)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zoomix::bench

BENCHMARK_MAIN();
