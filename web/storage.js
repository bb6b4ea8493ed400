// The browser's local storage for the module: whole texts under keys, each
// written with one setItem (a reader sees the old or the new text, never a
// mix).

export class StorageHost {
  constructor(memory) {
    this.memory = memory;
    try {
      this.storage = window.localStorage;
      this.storage.length;  // throws where storage is switched off
    } catch (error) {
      this.storage = null;
    }
  }

  imports() {
    const memory = this.memory;
    return {
      // 1 when the page can keep anything at all.
      storage_available: () => (this.storage ? 1 : 0),
      // The text under the key as a new heap block (length at lenPtr), 0 if none.
      storage_get: (keyPtr, keyLen, lenPtr) => {
        if (!this.storage) return 0;
        const text = this.storage.getItem(memory.text(keyPtr, keyLen));
        return text === null ? 0 : memory.give(text, lenPtr);
      },
      // 1 written, 0 the quota is full (the old text stays), -1 no storage.
      storage_set: (keyPtr, keyLen, valuePtr, valueLen) => {
        if (!this.storage) return -1;
        try {
          this.storage.setItem(memory.text(keyPtr, keyLen), memory.text(valuePtr, valueLen));
          return 1;
        } catch (error) {
          return error && (error.name === 'QuotaExceededError' || error.code === 22) ? 0 : -1;
        }
      },
      storage_remove: (keyPtr, keyLen) => {
        if (this.storage) this.storage.removeItem(memory.text(keyPtr, keyLen));
      },
    };
  }
}
