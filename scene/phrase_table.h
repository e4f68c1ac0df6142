/*
 * Holds the phrases in a compile-time table and hands them out by slot. PhraseTable keeps only a
 * view of that table, so Fill copies no text, and it has to run before the first Get.
 */
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "site_domain.h"

// Must equal the number of phrases below: a larger value would leave empty slots at the end, a
// smaller one would not compile.
inline constexpr int kPhraseSlots = 30;

// The community's in-jokes, shown exactly as written, slips and all.
inline constexpr std::array<std::string_view, kPhraseSlots> kPhrases{
    "а Pelgrash играет в Lineage II",
    "кто вообще такой этот Vaskerol?!",
    "въеби говна",
    "некий Morvex",
    "а вы знаете, кто такой tuglin?",
    "а теперь соло! Am, Em, G, E, Am",
    "вообще то нет, но пусть будет да",
    "BCCCode: 1000008e BCP1: C0000005",
    SITE_DOMAIN ". дважды",
    "вылезиизинвизибла!",
    "С чего начать ядро?",
    "Гуздя такой Гуздя",
    "ЯЯЗЬ!!!",
    "салгут тн тн тн нн салгут аф ю!",
    ":)",
    "в самалете нет даже пастелья,а туалет есть вообще? Блин никуда не пойду!",
    "мое история и почему?",
    "VelsoPRAK, когда новая версия?",
    "Искренне Ваш, Тремаль.",
    "о, 104 файрстоуна! Бурк, я в парнасе",
    "ВИ-КИН-ГИИИИИ",
    "да круче Гмуры только боги олимпа",
    "коннектинг пеопле!",
    "и лимузин под окном! уо-оу!",
    "29.12.2011",
    "и краба раздавил",
    "Улица Java, Дом 0",
    "а вот тут у нас будет банк",
    "генератор глины??? ПОКАЖИ",
    "мышонок перес",
};

// Empty until start-up fills it; unchanged from then on.
class PhraseTable {
 public:
  void Fill() { slots_ = kPhrases; }
  // The slot must lie from 0 to kPhraseSlots - 1, and the table must be filled.
  std::string_view Get(int slot) const { return slots_[static_cast<std::size_t>(slot)]; }

 private:
  std::span<const std::string_view> slots_;
};
