// The sheets of the manual's page as forms. Each sheet (a roteiro, the
// activity, the exercises, the bench's sheet) keeps its answers in this
// browser only (localStorage, one entry a sheet), prints alone, saves its
// answers as one plain text file to hand in (text, which no browser runs,
// however it is edited on its way to the teacher), and clears its answers
// after asking. Each answer has a length limit, said when it is reached.
// Nothing is sent anywhere and nothing is graded here. Plain script, no
// library: it runs offline and from a file:// copy.
(function () {
  'use strict';

  var PREFIX = 'ombrix-respostas:';
  var WHEN = 'ombrix-respostas-quando:';
  // The longest answer: a line (a name, a value) and a box (an explanation,
  // a calculation: some pages of text).
  var LINE_LIMIT = 200;
  var BOX_LIMIT = 5000;

  function limit(f) {
    return f.tagName === 'TEXTAREA' ? BOX_LIMIT : LINE_LIMIT;
  }

  function storage() {
    try {
      return window.localStorage;
    } catch (e) {
      return null; // storage switched off: the page still works, unkept
    }
  }

  function fields(sheet) {
    return sheet.querySelectorAll('input[name], textarea[name]');
  }

  function sheetName(sheet) {
    return sheet.getAttribute('aria-label') || sheet.dataset.folha;
  }

  function load(sheet) {
    var s = storage();
    if (!s) return {};
    try {
      var kept = JSON.parse(s.getItem(PREFIX + sheet.dataset.folha) || '{}');
      return kept && typeof kept === 'object' ? kept : {};
    } catch (e) {
      return {}; // a damaged entry is ignored, never run
    }
  }

  function keep(sheet) {
    var s = storage();
    if (!s) return;
    var answers = {};
    var any = false;
    fields(sheet).forEach(function (f) {
      if (f.value !== '') {
        answers[f.name] = f.value;
        any = true;
      }
    });
    try {
      if (any) {
        s.setItem(PREFIX + sheet.dataset.folha, JSON.stringify(answers));
        s.setItem(WHEN + sheet.dataset.folha, new Date().toISOString());
      } else {
        s.removeItem(PREFIX + sheet.dataset.folha);
        s.removeItem(WHEN + sheet.dataset.folha);
      }
    } catch (e) {
      say(sheet, 'Não foi possível guardar as respostas neste navegador.');
    }
  }

  function say(sheet, text) {
    var status = sheet.querySelector('p.estado');
    if (status) status.textContent = text;
  }

  function field(sheet, name) {
    return sheet.querySelector('[name="' + name + '"]');
  }

  // The back of a sheet repeats the names of its front.
  function copyNames(sheet) {
    sheet.querySelectorAll('[data-copia]').forEach(function (span) {
      var f = field(sheet, span.getAttribute('data-copia'));
      span.textContent = f ? f.value : '';
    });
  }

  // A number as a student types it: "-5", "−5,0 V", "500 mV" (in volts);
  // none for one too large to be a number here.
  function volts(text) {
    var t = String(text).trim().replace(/\u2212/g, '-').replace(',', '.');
    var m = /^([+-]?\d+(?:\.\d+)?)\s*(mV|V)?$/i.exec(t);
    if (!m) return null;
    var v = parseFloat(m[1]);
    if (!isFinite(v)) return null;
    return m[2] && m[2].toLowerCase() === 'mv' ? v / 1000 : v;
  }

  // Beyond a million, in powers of ten ("1,5 × 10^12").
  function decimal(v) {
    var shown = Math.abs(v) >= 1e6 ? v.toExponential(3).replace(/\.?0*e\+?/, ' \u00d7 10^')
                                   : String(Math.round(v * 10000) / 10000);
    return shown.replace('.', ',').replace(/-/g, '\u2212');
  }

  // The activity's plot: the points of the column "Vo no programa".
  function plot(sheet) {
    var svg = sheet.querySelector('svg.grafico');
    var table = sheet.querySelector('table[id$="-pontos"]');
    if (!svg || !table) return;
    var d = svg.dataset;
    var xMin = +d.xMin, xMax = +d.xMax, yMin = +d.yMin, yMax = +d.yMax;
    var left = +d.left, right = +d.right, top = +d.top, bottom = +d.bottom;
    var ns = 'http://www.w3.org/2000/svg';
    var group = svg.querySelector('g.pontos');
    while (group.firstChild) group.removeChild(group.firstChild);
    var points = [];
    var words = [];
    var rows = table.querySelectorAll('tr[data-vi1]');
    rows.forEach(function (row, k) {
      var vi1 = +row.getAttribute('data-vi1');
      var f = field(sheet, 'p' + (k + 1) + '-prog');
      var vo = f ? volts(f.value) : null;
      if (vo === null) return;
      var x = left + (vi1 - xMin) * (right - left) / (xMax - xMin);
      var shown = Math.max(yMin, Math.min(yMax, vo));
      var y = top + (yMax - shown) * (bottom - top) / (yMax - yMin);
      points.push(x.toFixed(1) + ',' + y.toFixed(1));
      var dot = document.createElementNS(ns, 'circle');
      dot.setAttribute('cx', x.toFixed(1));
      dot.setAttribute('cy', y.toFixed(1));
      dot.setAttribute('r', '4');
      group.appendChild(dot);
      words.push('Vi1 = ' + decimal(vi1) + ' mV, Vo = ' + decimal(vo) + ' V');
    });
    svg.querySelector('polyline.curva').setAttribute('points', points.join(' '));
    var text = sheet.querySelector('#grafico-texto');
    if (text) {
      text.textContent = words.length === 0
        ? 'Nenhum ponto anotado ainda.'
        : words.length + ' de ' + rows.length + ' pontos desenhados, ligados em ordem: ' + words.join('; ') + '.';
    }
  }

  // On a computer a class shares, the sheet opened with answers says so at
  // its top, and when they were last kept: they may be someone else's.
  function showKept(sheet, any) {
    var note = sheet.querySelector('p.guardadas');
    if (!any) {
      if (note) note.remove();
      return;
    }
    if (!note) {
      note = document.createElement('p');
      note.className = 'guardadas';
      var heading = sheet.querySelector('h2, h3');
      if (heading) heading.after(note);
      else sheet.prepend(note);
    }
    var s = storage();
    var when = s ? new Date(s.getItem(WHEN + sheet.dataset.folha) || '') : null;
    note.textContent = 'Esta folha abriu com respostas guardadas neste navegador' +
      (when && !isNaN(when) ? ', a última em ' + when.toLocaleString('pt-BR') : '') +
      '. Se não são suas, use Apagar respostas, no fim da folha.';
  }

  function restore(sheet) {
    var kept = load(sheet);
    var any = false;
    fields(sheet).forEach(function (f) {
      var v = kept[f.name];
      f.value = typeof v === 'string' ? v.slice(0, limit(f)) : '';
      if (f.value !== '') any = true;
    });
    copyNames(sheet);
    plot(sheet);
    showKept(sheet, any);
  }

  function plainName(text) {
    return String(text).normalize('NFD').replace(/[\u0300-\u036f]/g, '').replace(/[^A-Za-z0-9]+/g, '-')
      .replace(/^-|-$/g, '').toLowerCase();
  }

  // What a field asks, as a screen reader names it.
  function question(f) {
    var named = f.getAttribute('aria-label');
    var by = f.getAttribute('aria-labelledby');
    if (!named && by) {
      named = by.split(/\s+/).map(function (id) {
        var e = document.getElementById(id);
        return e ? e.textContent : '';
      }).join(' ');
    }
    if (!named && f.labels && f.labels.length) named = f.labels[0].textContent;
    return String(named || f.name).replace(/\s+/g, ' ').trim();
  }

  // The sheet's answers as plain text, each under what it answers.
  function answersText(sheet, title, stamp) {
    var lines = ['Respostas salvas do Ombrix', title, 'Salvas em ' + stamp + '.', ''];
    fields(sheet).forEach(function (f) {
      var value = f.value;
      if (f.type === 'date' && /^\d{4}-\d{2}-\d{2}$/.test(value)) value = value.split('-').reverse().join('/');
      if (value === '') value = '(em branco)';
      if (f.tagName === 'TEXTAREA') lines.push(question(f), value.replace(/\r\n?/g, '\n'), '');
      else lines.push(question(f) + ': ' + value);
    });
    return '\ufeff' + lines.join('\n').replace(/\n/g, '\r\n') + '\r\n';
  }

  function saveFile(sheet) {
    var now = new Date();
    var stamp = now.toLocaleString('pt-BR');
    var title = sheetName(sheet);
    var names = ['nome', 'nome-2'].map(function (n) {
      var f = field(sheet, n);
      return f ? f.value : '';
    }).filter(function (v) { return v !== ''; });
    if (names.length) title += ' – ' + names.join(' e ');
    var text = answersText(sheet, title, stamp);
    var file = 'ombrix-' + plainName(sheetName(sheet)) + (names.length ? '-' + plainName(names.join('-')) : '') + '.txt';
    var url = URL.createObjectURL(new Blob([text], { type: 'text/plain;charset=utf-8' }));
    var a = document.createElement('a');
    a.href = url;
    a.download = file;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
    say(sheet, 'Arquivo ' + file + ' baixado. Entregue-o ao professor.');
  }

  // Printed, each answer is written out in full beside its field (a field
  // prints only what fits in its box).
  function printSheet(sheet) {
    fields(sheet).forEach(function (f) {
      var mirror = f.nextElementSibling;
      if (!mirror || !mirror.classList.contains('impresso')) {
        mirror = document.createElement(f.tagName === 'TEXTAREA' ? 'div' : 'span');
        mirror.className = 'impresso';
        mirror.setAttribute('aria-hidden', 'true');
        f.after(mirror);
      }
      mirror.textContent = f.value;
    });
    document.body.setAttribute('data-imprimir', sheet.dataset.folha);
    sheet.classList.add('folha-impressa');
    var done = function () {
      document.body.removeAttribute('data-imprimir');
      sheet.classList.remove('folha-impressa');
      window.removeEventListener('afterprint', done);
    };
    window.addEventListener('afterprint', done);
    window.print();
  }

  function clearSheet(sheet, button) {
    if (!window.confirm('Apagar todas as respostas da ' + sheetName(sheet) +
                        ', neste navegador? Elas não poderão ser recuperadas.')) {
      return;
    }
    fields(sheet).forEach(function (f) { f.value = ''; });
    keep(sheet);
    showKept(sheet, false);
    copyNames(sheet);
    plot(sheet);
    say(sheet, 'Respostas apagadas.');
    if (button) button.focus();
  }

  document.querySelectorAll('section.folha[data-folha]').forEach(function (sheet) {
    fields(sheet).forEach(function (f) { f.maxLength = limit(f); });
    restore(sheet);
    sheet.addEventListener('input', function (event) {
      var f = event.target;
      if (f.maxLength > 0 && f.value.length >= f.maxLength) {
        say(sheet, 'Esta resposta chegou ao limite de ' + f.maxLength.toLocaleString('pt-BR') +
            ' caracteres; o que passou dele não entrou.');
      }
      keep(sheet);
      copyNames(sheet);
      plot(sheet);
    });
    sheet.addEventListener('click', function (event) {
      var button = event.target.closest('button[data-acao]');
      if (!button || !sheet.contains(button)) return;
      var action = button.getAttribute('data-acao');
      if (action === 'imprimir') printSheet(sheet);
      else if (action === 'salvar') saveFile(sheet);
      else if (action === 'apagar') clearSheet(sheet, button);
    });
  });

  // Another tab of the same page changed the answers: show them here too.
  window.addEventListener('storage', function (event) {
    if (!event.key || event.key.indexOf(PREFIX) !== 0) return;
    var key = event.key.slice(PREFIX.length);
    document.querySelectorAll('section.folha[data-folha]').forEach(function (sheet) {
      if (sheet.dataset.folha === key) restore(sheet);
    });
  });
})();

// On the site, beside the browser's program (its index.html in the same
// folder, over http or https), each sheet's link to its example is shown;
// from a file:// copy, on the desktop, or a page served without the
// program, the links stay hidden.
(function () {
  'use strict';
  var links = document.querySelectorAll('p.abrir-exemplo[hidden]');
  if (!links.length || !/^https?:$/.test(location.protocol) || !window.fetch) return;
  fetch('index.html').then(function (response) {
    if (!response.ok) return;
    links.forEach(function (link) { link.hidden = false; });
  }, function () { /* no program here: the links stay hidden */ });
})();
