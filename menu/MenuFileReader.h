#pragma once

#include "menu/MenuDefinition.h"

#include <cstdio>

// Messages of the menu loader. The file-open and unexpected-word messages carry
// the caption "MENU load ERROR", every other one "Menu load ERROR".
inline constexpr const char* menuOpenError = "Nepodarilo se otevrit soubor s definici menu!";
inline constexpr const char* menuOpenCaption = "MENU load ERROR";
inline constexpr const char* menuSourceCaption = "Menu load ERROR";
inline constexpr const char* menuSourceError = "Chyba ve zdrojovem souboru.";
inline constexpr const char* menuNoItemName =
    "Chyba ve zdrojovem souboru.\n Nenalezen nazev polozky.";
inline constexpr const char* menuBadItemName =
    "Chyba ve zdrojovem souboru.\n Chyba v nazvu polozky.";
inline constexpr const char* menuUnexpectedWord = "Nacten neocekavany retezec: %s ";
// Files that break the format's rules are rejected too, with these details.
inline constexpr const char* menuBadHeader = "Chyba ve zdrojovem souboru.\n Chybna hlavicka.";
inline constexpr const char* menuBadItemCount =
    "Chyba ve zdrojovem souboru.\n Chybny pocet polozek.";
inline constexpr const char* menuTooManyItems =
    "Chyba ve zdrojovem souboru.\n Prilis mnoho polozek.";
inline constexpr const char* menuMissingItems = "Chyba ve zdrojovem souboru.\n Chybi polozky.";
inline constexpr const char* menuBadPosition =
    "Chyba ve zdrojovem souboru.\n Chybna poloha polozky.";
inline constexpr const char* menuTogglesWithoutItem =
    "Chyba ve zdrojovem souboru.\n TOGGLES bez polozky.";
inline constexpr const char* menuSecondToggles =
    "Chyba ve zdrojovem souboru.\n Druhy blok TOGGLES u polozky.";
inline constexpr const char* menuBadToggleCount =
    "Chyba ve zdrojovem souboru.\n Chybny pocet hodnot.";
inline constexpr const char* menuBadToggle = "Chyba ve zdrojovem souboru.\n Chybna hodnota TOGGLE.";

// Longest item text and toggle value, in characters.
inline constexpr std::size_t maxMenuText = 99;
// Longest face name the file may give; the font itself uses the first 31.
inline constexpr std::size_t maxFaceName = 255;

// Reads a whole menu file from its current position. Every format rule is
// checked, so a definition that comes back can be rendered as it stands: at
// least one item, exactly as many as announced, every toggle list non-empty,
// every text within maxMenuText, every fraction finite and near the window.
MenuReadResult readMenuDefinition(std::FILE* file);
