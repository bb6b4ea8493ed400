// Reading the match table from the page's layout, as a player reads it.
import { centre } from './GamePage.mjs';

export const HAND_SLOTS = 4;

// The number of a card picture ("s01" … "c13"); 0 for a back or no card.
export function cardNumber(picture) {
  if (!picture || !/^[shdc]\d\d$/.test(picture.sprite)) return 0;
  return Number(picture.sprite.slice(1));
}

// A card fits a pile one above or below it, the ace and the king included.
export function fits(card, pile) {
  if (!card || !pile) return false;
  const d = Math.abs(card - pile);
  return d === 1 || d === 12;
}

export function piles(layout) {
  return {
    left: cardNumber(layout.picture('UI_CenterDecks/SafeArea/Cards/left')),
    right: cardNumber(layout.picture('UI_CenterDecks/SafeArea/Cards/right')),
  };
}

// The hand of one seat ("my" below, "other" above in versus): per slot its
// tap target, its card and whether the card has come to rest in its slot.
export function hand(layout, seat = 'my') {
  const slots = [];
  for (let i = 0; i < HAND_SLOTS; i++) {
    const input = layout.find(`Input/${seat}${i}`);
    const card = layout.picture(`UI_Hand/SafeArea/Cards/${seat}${i}`);
    if (!input || !card) continue;
    const a = centre(input);
    const b = centre(card);
    const atRest = Math.abs(a.x - b.x) < 2 && Math.abs(a.y - b.y) < 2;
    slots.push({ slot: i, at: a, card: cardNumber(card), sprite: card.sprite, atRest });
  }
  return slots;
}

// Slots whose card is at rest and fits one of the piles.
export function playable(layout, seat = 'my') {
  const { left, right } = piles(layout);
  return hand(layout, seat).filter((s) => s.atRest && (fits(s.card, left) || fits(s.card, right)));
}
