// The browser's services for the module: the share sheet (or the clipboard
// and a note on screen), links in a new tab, and short notes.

export class ServicesHost {
  constructor(memory, noteElement, log) {
    this.memory = memory;
    this.note = noteElement;
    this.log = log;
    this.noteTimer = 0;
  }

  showNote(text) {
    if (!this.note) return;
    this.note.textContent = text;
    this.note.classList.add('shown');
    clearTimeout(this.noteTimer);
    this.noteTimer = setTimeout(() => this.note.classList.remove('shown'), 4000);
  }

  async copy(text) {
    try {
      if (navigator.clipboard && navigator.clipboard.writeText) {
        await navigator.clipboard.writeText(text);
        return true;
      }
    } catch (error) {
      this.log(1, `Share: the clipboard refused the text (${error.message})`);
    }
    // Older browsers: a selected, hidden text field and the copy command.
    try {
      const field = document.createElement('textarea');
      field.value = text;
      field.setAttribute('readonly', '');
      field.style.cssText = 'position:fixed;left:-1000px;top:0;opacity:0';
      document.body.appendChild(field);
      field.select();
      const done = document.execCommand('copy');
      field.remove();
      return done;
    } catch (error) {
      return false;
    }
  }

  // The picture as a file for the share sheet (the page compressed it when
  // it was taken).
  pictureFile(bytes) {
    return bytes && bytes.length ? new File([bytes], 'speed.png', { type: 'image/png' }) : null;
  }

  async share(text, link, picture) {
    if (navigator.share) {
      const data = { text, url: link || undefined };
      const file = this.pictureFile(picture);
      if (file && navigator.canShare && navigator.canShare({ ...data, files: [file] })) data.files = [file];
      try {
        await navigator.share(data);
        this.log(0, `Share: handed to the share sheet${data.files ? ' with the picture' : ''}`);
        return;
      } catch (error) {
        if (error && error.name === 'AbortError') {
          this.log(0, 'Share: the share sheet was closed');
          return;
        }
        this.log(1, `Share: the share sheet failed (${error.message}); copying instead`);
      }
    }
    const joined = text && link ? `${text} ${link}` : text || link;
    const copied = await this.copy(joined);
    this.showNote(copied ? '結果のテキストとリンクをクリップボードにコピーしました。'
                         : 'クリップボードが使えないため、テキストはコピーできませんでした。');
    this.log(copied ? 0 : 1, copied ? 'Share: copied to the clipboard' : 'Share: no share sheet and no clipboard');
  }

  imports() {
    const memory = this.memory;
    return {
      // The address was checked by the module (http or https only).
      open_url: (ptr, len) => {
        // With noopener the browser answers null even when the tab opened,
        // so a blocked pop-up cannot be told apart.
        window.open(memory.text(ptr, len), '_blank', 'noopener,noreferrer');
        return 1;
      },
      clipboard_write: (ptr, len) => {
        const text = memory.text(ptr, len);
        this.copy(text).then((ok) => { if (!ok) this.log(1, 'Clipboard: the browser refused the text'); });
        return 1;
      },
      show_note: (ptr, len) => this.showNote(memory.text(ptr, len)),
      share: (textPtr, textLen, linkPtr, linkLen, picturePtr, pictureLen) => {
        const picture = pictureLen ? memory.bytes(picturePtr, pictureLen) : null;
        this.share(memory.text(textPtr, textLen), memory.text(linkPtr, linkLen), picture);
        return 1;
      },
    };
  }
}
