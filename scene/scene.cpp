#include "scene/scene.h"

#include <algorithm>

#include "motion/jump.h"
#include "motion/rim_crawler.h"
#include "motion/snowfall.h"

Scene::Scene(Window& window, const Items& items, Clock& clock, RandomSource& random, const Jumps& jumps)
    : greeting_(*items[kGreeting]),
      phrase_(*items[kPhrase]),
      clock_face_(*items[kClock]),
      crawler_(*items[kCrawler]),
      window_(window),
      clock_(clock),
      random_(random),
      jumps_(jumps) {
  std::copy_n(items.begin() + kFirstSnowWord, kSnowWords, snow_words_.begin());
}

void Scene::StartUp() {
  clock_face_.SetCaption(clock_.TimeText());
  window_.KeepAboveOthers();
  window_.FillScreen();
  random_.Reseed();
  // At full size the window does not fill the screen yet, so the first place comes from fixed
  // ranges rather than from the window's size; a preview's ranges are its window's.
  greeting_.SetLeft(random_.Draw(jumps_.first_place.width));
  greeting_.SetTop(random_.Draw(jumps_.first_place.height));
  window_.HidePointer();
  phrases_.Fill();
}

void Scene::BackgroundClick() { window_.EndProgram(0); }

void Scene::JumpGreeting() {
  random_.Reseed();
  Jump(greeting_, jumps_.greeting, window_, random_);
}

// The caption changes first: the box is measured for the new text and keeps its old place until
// the jump.
void Scene::ShowNextPhrase() {
  random_.Reseed();
  phrase_.SetCaption(phrases_.Get(random_.Draw(kPhraseSlots)));
  random_.Reseed();
  Jump(phrase_, jumps_.phrase, window_, random_);
}

// It never reseeds: its draws continue the sequence the slow timers left.
void Scene::FastTick() {
  clock_face_.SetCaption(clock_.TimeText());
  for (std::size_t i = 0; i < kSnowWords; ++i) FallOrComeBack(*snow_words_[i], kSnowFalls[i], window_, random_);
  CrawlRim(crawler_, window_);
}
