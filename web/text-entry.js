// Typing on a phone: the browser raises its keyboard only for an editable
// element, so while the game edits a field the page's hidden text box
// (#typing-box) lies over that field and holds the focus. What the box
// receives goes back to the game as SDL text and key events; keys that SDL
// sees itself (a hardware keyboard's Backspace, Return, arrows) stay SDL's.
Module.textEntry = (function () {
  var BACKSPACE = 8;
  var RETURN = 13;
  var box = null;
  var active = false;
  var shadow = '';        // what the box held when the game last heard of it
  var area = null;        // the field, in the canvas's drawing-buffer pixels
  var refocus = false;    // focus again on the next lifted finger (a user gesture)
  var letGo = false;      // the blur is the game's own

  function type(text) {
    if (text) Module.ccall('discfall_type', null, ['string'], [text]);
  }
  function press(code) {
    Module.ccall('discfall_press_key', null, ['number'], [code]);
  }

  // What changed between two values: the characters taken out and the text put in
  // between their common start and end (typing, deleting, a word corrected).
  function tell(before, after) {
    var a = Array.from(before);
    var b = Array.from(after);
    var start = 0;
    while (start < a.length && start < b.length && a[start] === b[start]) start += 1;
    var end = 0;
    while (end < a.length - start && end < b.length - start &&
           a[a.length - 1 - end] === b[b.length - 1 - end]) end += 1;
    for (var i = start; i < a.length - end; i += 1) press(BACKSPACE);
    type(b.slice(start, b.length - end).join(''));
  }

  function place(at) {
    if (at) area = at;
    if (!box || !area || area[2] <= 0) return;
    var canvas = Module.canvas;
    var r = canvas.getBoundingClientRect();
    var kx = canvas.width > 0 ? r.width / canvas.width : 1;
    var ky = canvas.height > 0 ? r.height / canvas.height : 1;
    box.style.left = (r.left + area[0] * kx) + 'px';
    box.style.top = (r.top + area[1] * ky) + 'px';
    box.style.width = Math.max(1, area[2] * kx) + 'px';
    box.style.height = Math.max(1, area[3] * ky) + 'px';
  }

  function focus() {
    if (!active || !box) return;
    box.focus({ preventScroll: true });
    var end = box.value.length;
    try { box.setSelectionRange(end, end); } catch (e) { /* number boxes have none */ }
  }

  function attach() {
    box = document.getElementById('typing-box');
    if (!box) return;
    box.addEventListener('input', function () {
      if (!active) { box.value = ''; return; }
      var now = box.value;
      tell(shadow, now);
      shadow = now;
    });
    // SDL would make text of these too; the box's input events are the one way in.
    box.addEventListener('keypress', function (e) { e.stopPropagation(); });
    box.addEventListener('keydown', function (e) {
      if (e.key !== 'Enter') return;
      e.preventDefault();  // no form submission: Return is the game's
      // A phone keyboard's done key carries no key code; SDL maps only those with one.
      if (!e.code) press(RETURN);
    });
    box.form && box.form.addEventListener('submit', function (e) { e.preventDefault(); });
    // Closing the keyboard (its done button, leaving the page) ends editing, as Return does.
    box.addEventListener('blur', function () {
      if (active && !letGo) press(RETURN);
    });
    // A press on the canvas would take the focus from the box (and close the keyboard): the
    // game decides itself whether the press ends editing.
    Module.canvas.addEventListener('mousedown', function (e) {
      if (active) e.preventDefault();
    });
    // Some browsers raise the keyboard only for a focus inside a user gesture: the finger
    // that pressed the field is lifted right after the game started editing.
    document.addEventListener('touchend', function () {
      if (!active || !refocus) return;
      refocus = false;
      letGo = true;
      box.blur();
      letGo = false;
      focus();
    }, true);
    window.addEventListener('resize', function () { place(null); });
  }

  return {
    start: function (keyboard, text, limit, at) {
      if (!box) attach();
      if (!box) return;
      active = true;
      refocus = true;
      box.inputMode = keyboard;
      if (keyboard === 'numeric') box.pattern = '[0-9]*'; else box.removeAttribute('pattern');
      box.setAttribute('autocapitalize', keyboard === 'numeric' ? 'off' : 'sentences');
      if (limit > 0) box.maxLength = limit; else box.removeAttribute('maxlength');
      box.value = text;
      shadow = text;
      place(at);
      focus();
    },
    place: place,
    stop: function () {
      if (!box) return;
      active = false;
      refocus = false;
      letGo = true;
      box.blur();
      letGo = false;
      box.value = '';
      shadow = '';
    },
    // For the browser test: whether the game is editing and the box holds the focus.
    state: function () {
      var r = box ? box.getBoundingClientRect() : { left: 0, top: 0, right: 0, bottom: 0 };
      return { active: active, focused: !!box && document.activeElement === box,
               keyboard: box ? box.inputMode : '', value: box ? box.value : '',
               box: [r.left, r.top, r.right, r.bottom] };
    }
  };
})();
